// The dedicated session's store of the devices found since the last search,
// without widgets: repeated replies recognised by key, the rest kept in text
// order of ip. Every test is a hashed look-up or a binary search, so a reply
// costs the same with a thousand devices stored as with one. Window thread
// only.
#pragma once

#include "HxwsDeviceInfo.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class HxwsFoundDevices
{
public:
    // Stores a copy of `record` unless it repeats a stored one. When records
    // are stored, a record whose key has no terminator within its 33 bytes
    // is dropped, and so is one whose key (n bytes) equals the first n bytes
    // of a stored record's key: a stored key that begins with the new one
    // matches, and an empty key matches any. A stored copy goes before the
    // first record whose ip text is greater (bytes compared unsigned, a prefix
    // being smaller), so records with equal ip keep their arrival order.
    // Returns the copy's position, or nullopt when the record was dropped.
    std::optional<std::size_t> InsertDevice(const HxwsDeviceInfo &record);
    // The first record whose mac and ip, converted to UTF-16, are these texts.
    const HxwsDeviceInfo *FindDevice(const QString &mac, const QString &ip) const;
    void Clear();

    std::size_t size() const { return records.size(); }
    bool empty() const { return records.empty(); }
    const HxwsDeviceInfo &operator[](std::size_t i) const { return *records[i]; }

    // Iterates the records themselves, in ip order.
    class Iterator
    {
    public:
        using Inner = std::vector<std::unique_ptr<HxwsDeviceInfo>>::const_iterator;
        explicit Iterator(Inner at) : at(at) {}
        const HxwsDeviceInfo &operator*() const { return **at; }
        Iterator &operator++()
        {
            ++at;
            return *this;
        }
        bool operator==(const Iterator &) const = default;

    private:
        Inner at;
    };
    Iterator begin() const { return Iterator(records.begin()); }
    Iterator end() const { return Iterator(records.end()); }

private:
    bool IsRepeat(std::string_view key) const;
    void RememberKeyPrefixes(const HxwsDeviceInfo &record);

    // Heap copies, so that the index below keeps pointing at a record while
    // others are inserted before it.
    std::vector<std::unique_ptr<HxwsDeviceInfo>> records;
    // Every prefix of every stored key, the empty one included.
    std::unordered_set<std::string> keyPrefixes;
    QHash<std::pair<QString, QString>, const HxwsDeviceInfo *> firstByMacAndIp;
};
