// The MPEG4 session's found devices, without widgets: the devices heard since
// the last search in order of first arrival, one entry for each distinct pair
// of MAC and address text (port included), hashed on the keys a device is
// looked up by. Window thread only.
#pragma once

#include "ImagiaDeviceInfo.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

class ImagiaFoundDevices
{
public:
    // Appends a copy unless an entry has the same mac and the same whole
    // address text (exact comparison). True when it was appended.
    bool Add(const ImagiaDeviceInfo &record);
    // The entry with this mac and this whole address text, or null.
    const ImagiaDeviceInfo *Find(const QString &mac, const QString &address) const;
    // The first entry whose mac and IP (the address left of its last ":") are
    // these, or null: the device a row of the list shows.
    const ImagiaDeviceInfo *FindByIp(const QString &mac, const QString &ip) const;
    void Clear();

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const ImagiaDeviceInfo &operator[](std::size_t i) const { return records[i]; }
    auto begin() const { return records.begin(); }
    auto end() const { return records.end(); }

private:
    using TextPair = std::pair<QString, QString>;

    static const ImagiaDeviceInfo *Lookup(const std::vector<ImagiaDeviceInfo> &records,
                                          const QHash<TextPair, std::size_t> &index,
                                          const TextPair &key);

    std::vector<ImagiaDeviceInfo> records;
    QHash<TextPair, std::size_t> byMacAndAddress;
    QHash<TextPair, std::size_t> firstByMacAndIp;
};
