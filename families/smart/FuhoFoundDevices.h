// The smart page's found devices, without widgets: one entry for each
// distinct pair of mac and ip listed since the last search, in the order
// first seen, hashed on that pair. Window thread only.
#pragma once

#include "NexoSdk.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class FuhoFoundDevices
{
public:
    // Appends a copy of a listed record unless an entry has the same mac and
    // ip texts (exact comparison). True when it was appended.
    bool Remember(const LumoDeviceRecord &record);
    // The entry whose mac and ip texts are these, or null.
    const LumoDeviceRecord *Find(const QString &mac, const QString &ip) const;
    // The place of the entry whose mac and ip texts are these, or nullopt.
    std::optional<std::size_t> IndexOf(const QString &mac, const QString &ip) const;
    void Clear();

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const LumoDeviceRecord &operator[](std::size_t i) const { return records[i]; }
    auto begin() const { return records.begin(); }
    auto end() const { return records.end(); }

private:
    std::vector<LumoDeviceRecord> records;
    QHash<std::pair<QString, QString>, std::size_t> byMacAndIp;
};
