// The smart devices a page lists, without widgets: the records its session
// told, in the session's order (one for each distinct pair of mac and ip
// since the last search), hashed on that pair for the all-devices page's
// configure and the batch address dialog. Window thread only.
#pragma once

#include "DeviceRecord.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

class FuhoRecords
{
public:
    // A record of a pair not held yet: appended.
    void Append(DeviceRecord record);
    // The record at `index` answered with other values; its mac and ip stay.
    void Replace(std::size_t index, DeviceRecord record);
    // The record whose mac and ip texts are these, or null.
    const DeviceRecord *Find(const QString &mac, const QString &ip) const;
    void Clear();

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const DeviceRecord &operator[](std::size_t i) const { return records[i]; }

private:
    std::vector<DeviceRecord> records;
    QHash<std::pair<QString, QString>, std::size_t> byMacAndIp;
};
