// The ONVIF page's found cameras, without widgets: one entry per endpoint
// address, in order of first discovery, each holding what discovery told and,
// once read, what the device service answered. Hashed on the endpoint and on
// the MAC and IP pair the pages look devices up by. Window thread only.
#pragma once

#include "OnvifDeviceInfo.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

// The IP the lists show: the one the device reports, else the address its
// discovery message came from.
QString OnvifShownIp(const OnvifDeviceInfo &device);

class OnvifFoundDevices
{
public:
    enum class Heard {
        kNew,   // appended: the device is to be read
        kMoved, // a known endpoint with another XAddr or metadata version: read it again
        kKnown, // nothing new
    };

    // A camera heard in a ProbeMatch or Hello (endpoint, scopes, XAddr, source).
    Heard Discovered(const OnvifDeviceInfo &discovered);
    // Takes a reading of the device service into the entry of its endpoint,
    // keeping the discovery part of the entry. Its index, or -1 when the
    // endpoint is not listed (any more).
    int Described(const OnvifDeviceInfo &reading);
    // Forgets the endpoint (a Bye); its former index, or -1. Later entries
    // move up one place, so this costs the number of entries.
    int Remove(const QString &endpoint);
    int IndexOf(const QString &endpoint) const;
    // The first entry whose MAC and shown IP are these, or null.
    const OnvifDeviceInfo *Find(const QString &mac, const QString &ip) const;
    void Clear();

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const OnvifDeviceInfo &operator[](std::size_t i) const { return records[i]; }

private:
    using TextPair = std::pair<QString, QString>;

    void IndexMacAndIp(std::size_t at);
    void UnindexMacAndIp(std::size_t at);
    void Reindex();

    std::vector<OnvifDeviceInfo> records;
    QHash<QString, std::size_t> byEndpoint;
    QHash<TextPair, std::size_t> firstByMacAndIp;
};
