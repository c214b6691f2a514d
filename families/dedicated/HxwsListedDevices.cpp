#include "HxwsListedDevices.h"

HxwsListedDevices::MacAndIp HxwsListedDevices::KeyOf(const DeviceRecord &record)
{
    return {record.Text(RecordKey::kMac), record.Text(RecordKey::kIp)};
}

const DeviceRecord &HxwsListedDevices::Insert(std::size_t index, DeviceRecord record)
{
    const auto listed = records.insert(records.begin() + std::ptrdiff_t(index),
                                       std::make_unique<DeviceRecord>(std::move(record)));
    byMacAndIp[KeyOf(**listed)].push_back(listed->get());
    return **listed;
}

const DeviceRecord &HxwsListedDevices::Replace(std::size_t index, DeviceRecord record)
{
    DeviceRecord &listed = *records[index];
    const bool sameKey = KeyOf(listed) == KeyOf(record);
    if (!sameKey)
        Forget(listed);
    listed = std::move(record);
    if (!sameKey)
        byMacAndIp[KeyOf(listed)].push_back(&listed);
    return listed;
}

void HxwsListedDevices::Remove(std::size_t index)
{
    Forget(*records[index]);
    records.erase(records.begin() + std::ptrdiff_t(index));
}

void HxwsListedDevices::Clear()
{
    records.clear();
    byMacAndIp.clear();
}

const DeviceRecord *HxwsListedDevices::Find(const QString &mac, const QString &ip) const
{
    const auto found = byMacAndIp.constFind({mac, ip});
    return found == byMacAndIp.cend() ? nullptr : found->front();
}

// Records with one MAC and IP are few, so the search among them stays short.
void HxwsListedDevices::Forget(const DeviceRecord &record)
{
    const auto found = byMacAndIp.find(KeyOf(record));
    if (found == byMacAndIp.end())
        return;
    std::erase(*found, &record);
    if (found->empty())
        byMacAndIp.erase(found);
}
