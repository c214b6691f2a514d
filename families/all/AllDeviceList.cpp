#include "AllDeviceList.h"

#include <algorithm>

template <typename SameDevice>
bool AllDeviceList::AddUnlessPresent(const AllDeviceItem &item, SameDevice sameDevice)
{
    std::lock_guard lock(allDevicesLock);
    const bool present = std::any_of(allDevices.begin(), allDevices.end(),
                                     [&](const auto &stored) { return sameDevice(*stored); });
    if (present)
        return false;
    allDevices.push_back(std::make_unique<AllDeviceItem>(item));
    return true;
}

bool AllDeviceList::AddMpeg4(const AllDeviceItem &item, const QString &addressText)
{
    return AddUnlessPresent(item, [&](const AllDeviceItem &stored) {
        return stored.mac == item.mac &&
               stored.ip + u':' + QString::number(stored.httpPort) == addressText;
    });
}

bool AllDeviceList::AddSmart(const AllDeviceItem &item)
{
    return AddUnlessPresent(item, [&](const AllDeviceItem &stored) {
        return stored.mac == item.mac || stored.ip == item.ip;
    });
}

bool AllDeviceList::AddDedicated(const AllDeviceItem &item)
{
    return AddUnlessPresent(item, [&](const AllDeviceItem &stored) {
        return stored.mac == item.mac && stored.ip == item.ip;
    });
}

bool AllDeviceList::AddDh(const AllDeviceItem &item)
{
    return AddUnlessPresent(item,
                            [&](const AllDeviceItem &stored) { return stored.mac == item.mac; });
}

void AllDeviceList::Empty()
{
    std::lock_guard lock(allDevicesLock);
    allDevices.clear();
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
    for (const auto &stored : allDevices) {
        if (stored->mac == mac && stored->ip == ip)
            return *stored;
    }
    return std::nullopt;
}

int AllDeviceList::Count() const
{
    std::lock_guard lock(allDevicesLock);
    return static_cast<int>(allDevices.size());
}
