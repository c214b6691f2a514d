#include "FuhoRecords.h"

namespace
{

std::pair<QString, QString> MacAndIp(const DeviceRecord &record)
{
    return {record.Text(RecordKey::kMac), record.Text(RecordKey::kIp)};
}

} // namespace

void FuhoRecords::Append(DeviceRecord record)
{
    byMacAndIp.insert(MacAndIp(record), records.size());
    records.push_back(std::move(record));
}

void FuhoRecords::Replace(std::size_t index, DeviceRecord record)
{
    if (index < records.size())
        records[index] = std::move(record);
}

const DeviceRecord *FuhoRecords::Find(const QString &mac, const QString &ip) const
{
    const auto found = byMacAndIp.constFind({mac, ip});
    return found == byMacAndIp.constEnd() ? nullptr : &records[*found];
}

void FuhoRecords::Clear()
{
    records.clear();
    byMacAndIp.clear();
}
