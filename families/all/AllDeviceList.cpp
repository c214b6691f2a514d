#include "AllDeviceList.h"

namespace
{

QString AddressText(const AllDeviceItem &item)
{
    return item.ip + u':' + QString::number(item.httpPort);
}

// A MAC as the conflict test compares it: its hex digits in upper case, so
// that one device that two families report with other separators is one MAC.
QString MacKey(const QString &mac)
{
    QString key;
    key.reserve(mac.size());
    for (const QChar c : mac) {
        if (c.isDigit() || (c.toUpper() >= u'A' && c.toUpper() <= u'F'))
            key.append(c.toUpper());
    }
    return key;
}

} // namespace

// The item is stored last, so until then allDevices.size() is the position it will get, and both
// position indexes rely on that.
void AllDeviceList::Append(const AllDeviceItem &item)
{
    macs.insert(item.mac);
    ips.insert(item.ip);
    const TextPair macAndIp(item.mac, item.ip);
    // An item with the same MAC and IP but another port can pass the MPEG4 test. The earlier
    // position is kept, so Find goes on returning the first arrival.
    if (!firstByMacAndIp.contains(macAndIp))
        firstByMacAndIp.insert(macAndIp, allDevices.size());
    macAndAddress.insert(TextPair(item.mac, AddressText(item)));
    QHash<QString, std::size_t> &holders = holdersByIp[item.ip];
    // "AA:BB" and "aa-bb" both become "AABB" and make one holder. The count rises only when an IP
    // gets its second MAC; a third MAC on it leaves the count as it is.
    const QString macKey = MacKey(item.mac);
    if (!holders.contains(macKey)) {
        holders.insert(macKey, allDevices.size());
        if (holders.size() == 2)
            ++conflicts;
    }
    allDevices.push_back(std::make_unique<AllDeviceItem>(item));
}

bool AllDeviceList::Holds(const AllDeviceItem &item, SameDeviceTest test,
                          const SameDeviceKeys &keys) const
{
    switch (test) {
    case SameDeviceTest::kMac:
        return macs.contains(item.mac);
    case SameDeviceTest::kMacWhenKnown:
        return !item.mac.isEmpty() && macs.contains(item.mac);
    case SameDeviceTest::kIp:
        return ips.contains(item.ip);
    case SameDeviceTest::kMacAndIp:
        return firstByMacAndIp.contains(TextPair(item.mac, item.ip));
    case SameDeviceTest::kMacAndAddress:
        return macAndAddress.contains(
            TextPair(item.mac, keys.address.isEmpty() ? AddressText(item) : keys.address));
    case SameDeviceTest::kFamilyKey:
        return familyKeys.contains(TextPair(item.familyCode, keys.familyKey));
    }
    return false;
}

bool AllDeviceList::Add(const AllDeviceItem &item, const SameDeviceRule &rule,
                        const SameDeviceKeys &keys)
{
    std::lock_guard lock(allDevicesLock);
    for (const SameDeviceTest test : rule) {
        if (Holds(item, test, keys))
            return false;
    }
    if (!keys.familyKey.isEmpty())
        familyKeys.insert(TextPair(item.familyCode, keys.familyKey));
    Append(item);
    return true;
}

// The indexes must go together with the items, under one lock: a position left behind would point
// past the end of the emptied list.
void AllDeviceList::Empty()
{
    std::lock_guard lock(allDevicesLock);
    familyKeys.clear();
    allDevices.clear();
    macs.clear();
    ips.clear();
    firstByMacAndIp.clear();
    macAndAddress.clear();
    holdersByIp.clear();
    conflicts = 0;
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

int AllDeviceList::ConflictCount() const
{
    std::lock_guard lock(allDevicesLock);
    return conflicts;
}

bool AllDeviceList::IsConflicting(const QString &ip) const
{
    std::lock_guard lock(allDevicesLock);
    const auto found = holdersByIp.constFind(ip);
    return found != holdersByIp.constEnd() && found->size() > 1;
}

std::optional<AllDeviceItem> AllDeviceList::OtherHolder(const QString &ip,
                                                        const QString &ownMac) const
{
    std::lock_guard lock(allDevicesLock);
    const auto found = holdersByIp.constFind(ip);
    if (found == holdersByIp.constEnd())
        return std::nullopt;
    // The hash has no fixed order, so with several other holders any one of them may be returned.
    // `ownMac` is reduced to its hex digits because the stored keys are.
    for (auto holder = found->constBegin(); holder != found->constEnd(); ++holder) {
        if (holder.key() != MacKey(ownMac))
            return *allDevices[holder.value()];
    }
    return std::nullopt;
}

QSet<QString> AllDeviceList::HeldIps() const
{
    std::lock_guard lock(allDevicesLock);
    return ips;
}
