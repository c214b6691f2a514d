#include "HxwsFoundDevices.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr std::size_t kMaxKeyLength = sizeof(HxwsDeviceInfo::deviceKey) - 1;

bool IsRepeat(const std::vector<HxwsDeviceInfo> &foundDevices, const HxwsDeviceInfo &record)
{
    const std::string_view key = HxwsFieldText(record.deviceKey);
    if (key.size() > kMaxKeyLength)
        return true;
    return std::any_of(foundDevices.begin(), foundDevices.end(), [&](const HxwsDeviceInfo &s) {
        return std::memcmp(s.deviceKey, key.data(), key.size()) == 0;
    });
}

// string_view compares its bytes as unsigned char, and a prefix as smaller.
bool IpLess(const HxwsDeviceInfo &a, const HxwsDeviceInfo &b)
{
    return HxwsFieldText(a.ip) < HxwsFieldText(b.ip);
}

} // namespace

bool InsertDevice(std::vector<HxwsDeviceInfo> *foundDevices, const HxwsDeviceInfo &record)
{
    if (!foundDevices->empty() && IsRepeat(*foundDevices, record))
        return false;
    const auto at = std::upper_bound(foundDevices->begin(), foundDevices->end(), record, IpLess);
    foundDevices->insert(at, record);
    return true;
}
