#include "HxwsFoundDevices.h"

#include "AnsiCodePage.h"

#include <algorithm>

namespace
{

constexpr std::size_t kMaxKeyLength = sizeof(HxwsDeviceInfo::deviceKey) - 1;

// string_view compares its bytes as unsigned char, and a prefix as smaller.
bool IpLess(std::string_view ip, const std::unique_ptr<HxwsDeviceInfo> &stored)
{
    return ip < HxwsFieldText(stored->ip);
}

template <std::size_t Width> QString FieldToUnicode(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

} // namespace

// A new key is compared with as many bytes of each stored key as it has, so
// it repeats a stored record exactly when it is a prefix of that record's key.
bool HxwsFoundDevices::IsRepeat(std::string_view key) const
{
    if (key.size() > kMaxKeyLength)
        return true;
    return keyPrefixes.count(std::string(key)) != 0;
}

// A key that fills its field is compared no further than the longest key a
// repeat can have.
void HxwsFoundDevices::RememberKeyPrefixes(const HxwsDeviceInfo &record)
{
    const std::string_view key = HxwsFieldText(record.deviceKey);
    const std::size_t longest = std::min(key.size(), kMaxKeyLength);
    for (std::size_t length = 0; length <= longest; ++length)
        keyPrefixes.emplace(key.substr(0, length));
}

std::optional<std::size_t> HxwsFoundDevices::InsertDevice(const HxwsDeviceInfo &record)
{
    if (!records.empty() && IsRepeat(HxwsFieldText(record.deviceKey)))
        return std::nullopt;
    const auto at =
        std::upper_bound(records.begin(), records.end(), HxwsFieldText(record.ip), IpLess);
    const auto stored = records.insert(at, std::make_unique<HxwsDeviceInfo>(record));
    RememberKeyPrefixes(record);
    const std::pair<QString, QString> macAndIp(FieldToUnicode(record.mac),
                                               FieldToUnicode(record.ip));
    if (!firstByMacAndIp.contains(macAndIp))
        firstByMacAndIp.insert(macAndIp, stored->get());
    return std::size_t(stored - records.begin());
}

const HxwsDeviceInfo *HxwsFoundDevices::FindDevice(const QString &mac, const QString &ip) const
{
    return firstByMacAndIp.value({mac, ip}, nullptr);
}

void HxwsFoundDevices::Clear()
{
    records.clear();
    keyPrefixes.clear();
    firstByMacAndIp.clear();
}
