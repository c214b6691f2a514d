#include "FuhoFoundDevices.h"

#include "LumoFields.h"

bool FuhoFoundDevices::Remember(const LumoDeviceRecord &record)
{
    const std::pair<QString, QString> macAndIp(FieldText(record.mac), FieldText(record.ip));
    if (byMacAndIp.contains(macAndIp))
        return false;
    // The size before the append is the new record's index: 0 for the first.
    byMacAndIp.insert(macAndIp, records.size());
    records.push_back(record);
    return true;
}

const LumoDeviceRecord *FuhoFoundDevices::Find(const QString &mac, const QString &ip) const
{
    const auto found = byMacAndIp.constFind({mac, ip});
    return found == byMacAndIp.constEnd() ? nullptr : &records[*found];
}

void FuhoFoundDevices::Clear()
{
    records.clear();
    byMacAndIp.clear();
}

std::optional<std::size_t> FuhoFoundDevices::IndexOf(const QString &mac, const QString &ip) const
{
    const auto found = byMacAndIp.constFind({mac, ip});
    if (found == byMacAndIp.constEnd())
        return std::nullopt;
    return *found;
}
