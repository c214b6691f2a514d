// The records the MPEG4 page lists, in the session's order (index k is the
// session's record k), and hashed on the MAC and the whole address text
// ("ip:port", exact), by which the all-devices page's items find theirs.
// Window thread only.
#pragma once

#include "DeviceRecord.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <vector>

class ImagiaListedRecords
{
public:
    // Appends the record; the first of two with the same MAC and address is the one found.
    void Add(DeviceRecord record);
    void Replace(std::size_t index, DeviceRecord record);
    void Remove(std::size_t index);
    void Clear();

    // The record with this MAC and this whole address text, or null.
    const DeviceRecord *Find(const QString &mac, const QString &address) const;

    std::size_t size() const { return records.size(); }
    const DeviceRecord &operator[](std::size_t index) const { return records[index]; }

private:
    static QString KeyOf(const DeviceRecord &record);
    void Index(std::size_t index);

    std::vector<DeviceRecord> records;
    QHash<QString, std::size_t> byMacAndAddress;
};
