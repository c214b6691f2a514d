#include "AllDeviceList.h"

namespace
{

QString AddressText(const AllDeviceItem &item)
{
    return item.ip + u':' + QString::number(item.httpPort);
}

} // namespace

void AllDeviceList::Append(const AllDeviceItem &item)
{
    macs.insert(item.mac);
    ips.insert(item.ip);
    const TextPair macAndIp(item.mac, item.ip);
    if (!firstByMacAndIp.contains(macAndIp))
        firstByMacAndIp.insert(macAndIp, allDevices.size());
    macAndAddress.insert(TextPair(item.mac, AddressText(item)));
    allDevices.push_back(std::make_unique<AllDeviceItem>(item));
}

bool AllDeviceList::AddMpeg4(const AllDeviceItem &item, const QString &addressText)
{
    std::lock_guard lock(allDevicesLock);
    if (macAndAddress.contains(TextPair(item.mac, addressText)))
        return false;
    Append(item);
    return true;
}

bool AllDeviceList::AddSmart(const AllDeviceItem &item)
{
    std::lock_guard lock(allDevicesLock);
    if (macs.contains(item.mac) || ips.contains(item.ip))
        return false;
    Append(item);
    return true;
}

bool AllDeviceList::AddDedicated(const AllDeviceItem &item)
{
    std::lock_guard lock(allDevicesLock);
    if (firstByMacAndIp.contains(TextPair(item.mac, item.ip)))
        return false;
    Append(item);
    return true;
}

bool AllDeviceList::AddDh(const AllDeviceItem &item)
{
    std::lock_guard lock(allDevicesLock);
    if (macs.contains(item.mac))
        return false;
    Append(item);
    return true;
}

void AllDeviceList::Empty()
{
    std::lock_guard lock(allDevicesLock);
    allDevices.clear();
    macs.clear();
    ips.clear();
    firstByMacAndIp.clear();
    macAndAddress.clear();
}

std::vector<AllDeviceItem> AllDeviceList::Snapshot() const
{
    std::lock_guard lock(allDevicesLock);
    std::vector<AllDeviceItem> rows;
    rows.reserve(allDevices.size());
    for (const auto &stored : allDevices)
        rows.push_back(*stored);
    return rows;
}

std::optional<AllDeviceItem> AllDeviceList::Find(const QString &mac, const QString &ip) const
{
    std::lock_guard lock(allDevicesLock);
    const auto found = firstByMacAndIp.constFind(TextPair(mac, ip));
    if (found == firstByMacAndIp.constEnd())
        return std::nullopt;
    return *allDevices[*found];
}

int AllDeviceList::Count() const
{
    std::lock_guard lock(allDevicesLock);
    return static_cast<int>(allDevices.size());
}
