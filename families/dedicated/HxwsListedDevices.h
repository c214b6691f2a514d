// The records the dedicated page lists, one per row, at the places its
// session tells (text order of ip), without widgets. Each record stays at one
// address while it is listed, so that a row can carry it through a header
// sort; the registration's configure and readdress find a record by its MAC
// and IP with one hashed look-up. Window thread only.
#pragma once

#include "DeviceRecord.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class HxwsListedDevices
{
public:
    // Lists the record at `index` (at most size()); the listed copy.
    const DeviceRecord &Insert(std::size_t index, DeviceRecord record);
    // The record at `index` takes the new values, at the same address.
    const DeviceRecord &Replace(std::size_t index, DeviceRecord record);
    void Remove(std::size_t index);
    void Clear();

    // The first listed record (in the order they were listed) whose MAC and
    // IP are these texts, or null.
    const DeviceRecord *Find(const QString &mac, const QString &ip) const;

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const DeviceRecord &operator[](std::size_t index) const { return *records[index]; }

private:
    using MacAndIp = std::pair<QString, QString>;
    static MacAndIp KeyOf(const DeviceRecord &record);
    void Forget(const DeviceRecord &record);

    std::vector<std::unique_ptr<DeviceRecord>> records;
    QHash<MacAndIp, std::vector<const DeviceRecord *>> byMacAndIp;
};
