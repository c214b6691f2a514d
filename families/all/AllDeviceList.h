// The one list into which every family puts each device it hears of, in
// arrival order, with its one lock. The window thread adds for the MPEG4,
// smart and dedicated families; the DH SDK's callback thread adds for DH.
// Every read or change happens inside allDevicesLock, held only for the list
// work itself.
//
// Items are only appended or all removed, so each family's same-device test
// is a look-up in a hashed index of the keys that test compares: an add costs
// the same with 2,048 items as with one.
#pragma once

#include "AllDeviceItem.h"
#include "SameDevice.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class AllDeviceList
{
public:
    // Appends the item unless an item of any family counts as the same device
    // by the rule of the item's family (SameDevice.h). True when it was
    // appended.
    bool Add(const AllDeviceItem &item, const SameDeviceRule &rule,
             const SameDeviceKeys &keys = {});

    void Empty();
    std::vector<AllDeviceItem> Snapshot() const;
    // The first item, in arrival order, with this mac and ip.
    std::optional<AllDeviceItem> Find(const QString &mac, const QString &ip) const;
    int Count() const;

    // The number of IPs that items of more than one MAC hold.
    int ConflictCount() const;
    // Whether items of more than one MAC hold this IP. MACs are compared by
    // their hex digits, whatever their separators and case.
    bool IsConflicting(const QString &ip) const;
    // The item, other than one with `ownMac`, that holds `ip`, or nullopt.
    std::optional<AllDeviceItem> OtherHolder(const QString &ip, const QString &ownMac) const;
    // Every IP that an item holds.
    QSet<QString> HeldIps() const;

private:
    using TextPair = std::pair<QString, QString>;

    // Called with allDevicesLock held.
    bool Holds(const AllDeviceItem &item, SameDeviceTest test, const SameDeviceKeys &keys) const;

    // Called with allDevicesLock held.
    void Append(const AllDeviceItem &item);

    mutable std::mutex allDevicesLock;
    std::vector<std::unique_ptr<AllDeviceItem>> allDevices;
    QSet<QString> macs;
    QSet<QString> ips;
    // ip -> the MACs (hex digits only) that hold it, each with its first
    // item; an IP with two or more is a conflict, counted as it arises.
    QHash<QString, QHash<QString, std::size_t>> holdersByIp;
    int conflicts = 0;
    // mac and ip -> the first item with them.
    QHash<TextPair, std::size_t> firstByMacAndIp;
    // mac and the item's address as "ip:httpPort" (kMacAndAddress).
    QSet<TextPair> macAndAddress;
    // family code and the family's own key (kFamilyKey).
    QSet<TextPair> familyKeys;
};
