// Feeds every input to the search object's reply parser as one received
// datagram, the way the service thread does, device table included.
#include "LumoObject.h"

#include <cstddef>
#include <cstdint>

namespace
{

void IgnorePost(NexoNotifyTarget *, unsigned int, std::uintptr_t, std::intptr_t) {}

nexo::LumoObject &Object()
{
    static NexoNotifyTarget target{&IgnorePost, nullptr};
    static nexo::LumoObject object(&target, 0x7E8);
    return object;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    nexo::LumoObject &object = Object();
    // Keep room in the table so that adding a device stays reachable.
    if (object.GetDeviceCount() == static_cast<std::int32_t>(nexo::LumoObject::kTableSize))
        object.ServeRequest(nexo::LumoRequestClear);
    object.ParseReply(data, size);
    return 0;
}
