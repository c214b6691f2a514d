/*
 * Keeps the found devices in a vector in the order they were first heard, with two hashes that
 * lead from an endpoint, or from a MAC and IP pair, to a position in it. Discovered and Described
 * each update their own share of a record and keep the other's. A change to a record must take its
 * old pair out of the hash first and enter the new one afterwards. Remove shifts positions and
 * therefore rebuilds both hashes.
 */
#include "OnvifFoundDevices.h"

QString OnvifShownIp(const OnvifDeviceInfo &device)
{
    // Until the device service has given an IP, the sender of the discovery message stands in for
    // it.
    return device.ip.isEmpty() ? device.sourceIp : device.ip;
}

namespace
{

std::pair<QString, QString> MacAndIp(const OnvifDeviceInfo &device)
{
    return {device.mac, OnvifShownIp(device)};
}

} // namespace

void OnvifFoundDevices::IndexMacAndIp(std::size_t at)
{
    const TextPair key = MacAndIp(records[at]);
    const auto found = firstByMacAndIp.constFind(key);
    // The lowest position keeps a shared pair: with 2 entered, 5 changes nothing and 1 takes over.
    if (found == firstByMacAndIp.constEnd() || *found > at)
        firstByMacAndIp.insert(key, at);
}

// The pair then points at no entry; a later entry with the same pair stays
// unfound until it is heard again, which only happens for two devices that
// report the same MAC and IP.
void OnvifFoundDevices::UnindexMacAndIp(std::size_t at)
{
    // The key is computed from the record as stored, so this must run before the record changes.
    const TextPair key = MacAndIp(records[at]);
    const auto found = firstByMacAndIp.constFind(key);
    if (found != firstByMacAndIp.constEnd() && *found == at)
        firstByMacAndIp.remove(key);
}

OnvifFoundDevices::Heard OnvifFoundDevices::Discovered(const OnvifDeviceInfo &discovered)
{
    const auto found = byEndpoint.constFind(discovered.endpoint);
    if (found == byEndpoint.constEnd()) {
        const std::size_t at = records.size();
        byEndpoint.insert(discovered.endpoint, at);
        records.push_back(discovered);
        IndexMacAndIp(at);
        return Heard::kNew;
    }
    OnvifDeviceInfo &known = records[*found];
    // Compared before the fields are overwritten below. A change of scopes or source IP alone
    // still counts as kKnown.
    const bool moved =
        known.xaddr != discovered.xaddr || known.metadataVersion != discovered.metadataVersion;
    UnindexMacAndIp(*found);
    known.scopeName = discovered.scopeName;
    known.scopeHardware = discovered.scopeHardware;
    known.scopeLocation = discovered.scopeLocation;
    known.xaddr = discovered.xaddr;
    known.sourceIp = discovered.sourceIp;
    known.metadataVersion = discovered.metadataVersion;
    IndexMacAndIp(*found);
    return moved ? Heard::kMoved : Heard::kKnown;
}

int OnvifFoundDevices::Described(const OnvifDeviceInfo &reading)
{
    const auto found = byEndpoint.constFind(reading.endpoint);
    // The device may have been removed while it was being read; its reading is then dropped.
    if (found == byEndpoint.constEnd())
        return -1;
    const std::size_t at = *found;
    OnvifDeviceInfo updated = reading;
    const OnvifDeviceInfo &known = records[at];
    // The discovery fields come from the stored record, since a newer message may have changed
    // them after the reading began. They are copied before records[at], which known refers to, is
    // replaced.
    updated.scopeName = known.scopeName;
    updated.scopeHardware = known.scopeHardware;
    updated.scopeLocation = known.scopeLocation;
    updated.xaddr = known.xaddr;
    updated.sourceIp = known.sourceIp;
    updated.metadataVersion = known.metadataVersion;
    UnindexMacAndIp(at);
    records[at] = std::move(updated);
    IndexMacAndIp(at);
    return static_cast<int>(at);
}

int OnvifFoundDevices::Remove(const QString &endpoint)
{
    const auto found = byEndpoint.constFind(endpoint);
    if (found == byEndpoint.constEnd())
        return -1;
    const std::size_t at = *found;
    // Later records move down by one: after removing position 1, the record at 2 is at 1, so the
    // stored positions are stale until Reindex.
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(at));
    Reindex();
    return static_cast<int>(at);
}

void OnvifFoundDevices::Reindex()
{
    byEndpoint.clear();
    firstByMacAndIp.clear();
    // Also brings back a pair that had lost its entry, now pointing at the first record that has
    // it.
    for (std::size_t at = 0; at < records.size(); ++at) {
        byEndpoint.insert(records[at].endpoint, at);
        IndexMacAndIp(at);
    }
}

int OnvifFoundDevices::IndexOf(const QString &endpoint) const
{
    const auto found = byEndpoint.constFind(endpoint);
    return found == byEndpoint.constEnd() ? -1 : static_cast<int>(*found);
}

const OnvifDeviceInfo *OnvifFoundDevices::Find(const QString &mac, const QString &ip) const
{
    // The IP is compared with the shown one, so a device without its own IP is found by its source
    // IP. The pointer holds only until records are added, removed or cleared.
    const auto found = firstByMacAndIp.constFind({mac, ip});
    return found == firstByMacAndIp.constEnd() ? nullptr : &records[*found];
}

void OnvifFoundDevices::Clear()
{
    records.clear();
    byEndpoint.clear();
    firstByMacAndIp.clear();
}
