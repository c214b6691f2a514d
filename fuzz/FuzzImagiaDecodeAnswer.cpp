// Feeds every input to the MPEG4 answer decoder as one received datagram, the
// way the receiver thread does, and checks what a record must always be.
#include "ImagiaAnswer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

template <std::size_t Units> void RequireTerminated(const char16_t (&field)[Units])
{
    for (char16_t unit : field) {
        if (unit == u'\0')
            return;
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto device = imagia::DecodeAnswer(reinterpret_cast<const char *>(data), size);
    if (!device)
        return 0;
    if (size > imagia::kMaxAnswerBytes || device->httpPort < 0)
        std::abort();
    RequireTerminated(device->name);
    RequireTerminated(device->mac);
    RequireTerminated(device->address);
    RequireTerminated(device->netmask);
    RequireTerminated(device->gateway);
    ImagiaAddressIp(*device);
    return 0;
}
