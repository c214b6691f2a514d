#include "ImagiaListedRecords.h"

#include "ImagiaFamilyCode.h"

namespace
{

QString Key(const QString &mac, const QString &address)
{
    return mac + u'\n' + address;
}

} // namespace

QString ImagiaListedRecords::KeyOf(const DeviceRecord &record)
{
    return Key(record.Text(RecordKey::kMac), record.Text(ImagiaKey::kAddress));
}

void ImagiaListedRecords::Index(std::size_t index)
{
    const QString key = KeyOf(records[index]);
    if (!byMacAndAddress.contains(key))
        byMacAndAddress.insert(key, index);
}

void ImagiaListedRecords::Add(DeviceRecord record)
{
    records.push_back(std::move(record));
    Index(records.size() - 1);
}

// The session keeps a device's MAC and address across its changes: the key stays.
void ImagiaListedRecords::Replace(std::size_t index, DeviceRecord record)
{
    if (index >= records.size())
        return;
    records[index] = std::move(record);
}

// Every later record moves up by one: the index is built afresh.
void ImagiaListedRecords::Remove(std::size_t index)
{
    if (index >= records.size())
        return;
    records.erase(records.begin() + std::ptrdiff_t(index));
    byMacAndAddress.clear();
    for (std::size_t at = 0; at < records.size(); ++at)
        Index(at);
}

void ImagiaListedRecords::Clear()
{
    records.clear();
    byMacAndAddress.clear();
}

const DeviceRecord *ImagiaListedRecords::Find(const QString &mac, const QString &address) const
{
    const auto found = byMacAndAddress.constFind(Key(mac, address));
    return found == byMacAndAddress.constEnd() ? nullptr : &records[*found];
}
