/*
 * Keeps one device list and the hashed indexes beside it in step under a single lock. Each add
 * runs its own duplicate test against an index and, if the device is new, goes through Append,
 * which updates the shared indexes and stores a copy of the item. Some indexes hold positions in
 * allDevices, which stay valid because items leave only all together, in Empty. The lock is not
 * recursive, so a public method must not call another one. Readers get copies and so hold nothing
 * that a later Empty could destroy.
 */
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

// `addressText` serves the test only: Append files the item under the address built from its own
// IP and port.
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

bool AllDeviceList::AddByMacOrKey(const AllDeviceItem &item, const QString &familyKey)
{
    std::lock_guard lock(allDevicesLock);
    const TextPair key(item.familyCode, familyKey);
    // An empty MAC is left out of the test, otherwise the second device without a MAC would count
    // as a duplicate of the first. The key is paired with the family code, so equal keys of two
    // families do not clash.
    if ((!item.mac.isEmpty() && macs.contains(item.mac)) || familyKeys.contains(key))
        return false;
    familyKeys.insert(key);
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
