// Feeds every input to dhnetsdk's checks of a received datagram: as a search
// reply, then as the answer to a fixed IP change. An accepted reply's texts
// are read the way the page reads them, up to their terminators, which the
// check promised lie inside each field.
#include "DhDatagrams.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{

const unsigned char *FixedChange()
{
    static unsigned char change[dhnetsdk::kChangeSize];
    static const bool built = [] {
        DhDeviceInfo device{};
        std::strcpy(device.mac, "00:44:66:00:00:01");
        const unsigned char key[dhnetsdk::kDeviceKeySize] = {};
        const dhnetsdk::ChangeParts parts{&device, "admin", key, "10.77.1.50", 1};
        return dhnetsdk::BuildChange(parts, change) == dhnetsdk::kChangeSize;
    }();
    return built ? change : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    DhDeviceInfo record;
    if (dhnetsdk::DecodeReply(data, size, &record)) {
        const std::size_t total =
            strnlen(record.ip, sizeof record.ip) + strnlen(record.netmask, sizeof record.netmask) +
            strnlen(record.gateway, sizeof record.gateway) +
            strnlen(record.mac, sizeof record.mac) + strnlen(record.name, sizeof record.name);
        if (total >= dhnetsdk::kReplySize || record.mac[sizeof record.mac - 1] != 0)
            __builtin_trap();
    }
    static const unsigned char key[dhnetsdk::kDeviceKeySize] = {};
    if (const unsigned char *change = FixedChange())
        dhnetsdk::CheckAnswer(data, size, change, key);
    return 0;
}
