#include "DhFoundDevices.h"

#include "DhRecordText.h"

#include <cstring>

namespace
{

// The MAC as the page compares it: its bytes up to the first zero byte,
// never past the field.
std::string MacBytes(const DhDeviceInfo &device)
{
    return std::string(device.mac, strnlen(device.mac, sizeof device.mac));
}

} // namespace

bool DhFoundDevices::Add(const DhDeviceInfo &device)
{
    if (!macs.insert(MacBytes(device)).second)
        return false;
    const std::pair<QString, QString> macAndIp(DhFieldText(device.mac), DhFieldText(device.ip));
    if (!firstByMacAndIp.contains(macAndIp))
        firstByMacAndIp.insert(macAndIp, records.size());
    records.push_back(std::make_unique<DhDeviceInfo>(device));
    return true;
}

const DhDeviceInfo *DhFoundDevices::Find(const QString &mac, const QString &ip) const
{
    const auto found = firstByMacAndIp.constFind({mac, ip});
    return found == firstByMacAndIp.constEnd() ? nullptr : records[*found].get();
}

void DhFoundDevices::Clear()
{
    records.clear();
    macs.clear();
    firstByMacAndIp.clear();
}
