// The one list into which every family puts each device it hears of, in
// arrival order, with its one lock. The window thread adds for the MPEG4,
// smart and dedicated families; the DH SDK's callback thread adds for DH.
// Every read or change happens inside allDevicesLock, held only for the list
// work itself.
#pragma once

#include "AllDeviceItem.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class AllDeviceList
{
public:
    // Each family's add: appends the item unless an item of any family counts
    // as the same device by that family's test. True when it was appended.
    // MPEG4: same mac, and "ip:httpPort" of the stored item equals addressText.
    bool AddMpeg4(const AllDeviceItem &item, const QString &addressText);
    // Smart: same mac, or same ip.
    bool AddSmart(const AllDeviceItem &item);
    // Dedicated: same mac and same ip.
    bool AddDedicated(const AllDeviceItem &item);
    // DH: same mac.
    bool AddDh(const AllDeviceItem &item);

    void Empty();
    std::vector<AllDeviceItem> Snapshot() const;
    std::optional<AllDeviceItem> Find(const QString &mac, const QString &ip) const;
    int Count() const;

private:
    template <typename SameDevice>
    bool AddUnlessPresent(const AllDeviceItem &item, SameDevice sameDevice);

    mutable std::mutex allDevicesLock;
    std::vector<std::unique_ptr<AllDeviceItem>> allDevices;
};
