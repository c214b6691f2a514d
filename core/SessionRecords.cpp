#include "SessionRecords.h"

#include <utility>

SessionRecords::SessionRecords(DeviceSessionEvents &events) : events(events) {}

void SessionRecords::Found(const QString &key, DeviceRecord record)
{
    byKey.insert(key, records.size());
    records.push_back(std::move(record));
    if (!silent)
        events.DeviceFound(records.back());
}

void SessionRecords::Answered(const QString &key, DeviceRecord record)
{
    const auto found = byKey.constFind(key);
    if (found == byKey.cend())
        return;
    DeviceRecord &listed = records[*found];
    if (listed.values == record.values && listed.adapter == record.adapter)
        return;
    listed = std::move(record);
    if (!silent)
        events.DeviceChanged(static_cast<int>(*found), listed);
}

void SessionRecords::Clear()
{
    records.clear();
    byKey.clear();
}

void SessionRecords::Silence()
{
    silent = true;
}
