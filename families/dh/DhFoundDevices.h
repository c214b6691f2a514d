// The DH session's found devices, which the DH page lists: heap copies of
// the devices stored since the last search, in order of first arrival, one per MAC
// (compared byte by byte within its field), hashed on the keys they are
// looked up by. Window thread only.
#pragma once

#include "dhnetsdk.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class DhFoundDevices
{
public:
    // Appends a 1052-byte copy unless a stored device has the same mac. True
    // when it was new.
    bool Add(const DhDeviceInfo &device);
    // The first stored device whose MAC and IP texts are these, or null.
    const DhDeviceInfo *Find(const QString &mac, const QString &ip) const;
    void Clear();

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const DhDeviceInfo &operator[](std::size_t i) const { return *records[i]; }
    const std::vector<std::unique_ptr<DhDeviceInfo>> &Records() const { return records; }

private:
    std::vector<std::unique_ptr<DhDeviceInfo>> records;
    std::unordered_set<std::string> macs;
    QHash<std::pair<QString, QString>, std::size_t> firstByMacAndIp;
};
