/*
 * Keeps the records in a vector and finds them through two hashes that store positions in it.
 * Positions stay valid when the vector grows, and since single records are never removed, they
 * only lapse when Clear empties all three together.
 */
#include "ImagiaFoundDevices.h"

bool ImagiaFoundDevices::Add(const ImagiaDeviceInfo &record)
{
    const QString mac = ImagiaText(record.mac);
    const TextPair macAndAddress(mac, ImagiaText(record.address));
    if (byMacAndAddress.contains(macAndAddress))
        return false;
    const std::size_t at = records.size();
    byMacAndAddress.insert(macAndAddress, at);
    const TextPair macAndIp(mac, ImagiaAddressIp(record));
    // QHash::insert would replace the existing position, so this check is what keeps the first
    // arrival.
    if (!firstByMacAndIp.contains(macAndIp))
        firstByMacAndIp.insert(macAndIp, at);
    records.push_back(record);
    return true;
}

const ImagiaDeviceInfo *ImagiaFoundDevices::Lookup(const std::vector<ImagiaDeviceInfo> &records,
                                                   const QHash<TextPair, std::size_t> &index,
                                                   const TextPair &key)
{
    const auto found = index.constFind(key);
    // Points into the vector, so a later Add or Clear can leave it dangling.
    return found == index.constEnd() ? nullptr : &records[*found];
}

const ImagiaDeviceInfo *ImagiaFoundDevices::Find(const QString &mac, const QString &address) const
{
    return Lookup(records, byMacAndAddress, {mac, address});
}

const ImagiaDeviceInfo *ImagiaFoundDevices::FindByIp(const QString &mac, const QString &ip) const
{
    return Lookup(records, firstByMacAndIp, {mac, ip});
}

void ImagiaFoundDevices::Clear()
{
    records.clear();
    byMacAndAddress.clear();
    firstByMacAndIp.clear();
}
