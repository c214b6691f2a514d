// The records a session lists, in the order its model takes devices in, and
// the events that tell them: a device the model remembers as new is appended
// and found; a known device that answers again with other values or on
// another adapter replaces its record and is changed; one that answers with
// the same is not told again. Each device is looked up by the key its model
// compares (hashed), so an answer costs the same with a thousand devices
// listed as with one. Window thread.
#pragma once

#include "DeviceRecord.h"
#include "DeviceSession.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <vector>

class SessionRecords
{
public:
    explicit SessionRecords(DeviceSessionEvents &events);

    // A device the model has just remembered under `key`.
    void Found(const QString &key, DeviceRecord record);
    // A device the model already holds under `key` answered again; a key
    // not listed is ignored.
    void Answered(const QString &key, DeviceRecord record);
    // Forgets every record (a new search), without events.
    void Clear();
    // Later answers still update the records, but tell nothing.
    void Silence();

    const std::vector<DeviceRecord> &Records() const { return records; }

private:
    DeviceSessionEvents &events;
    std::vector<DeviceRecord> records;
    QHash<QString, std::size_t> byKey;
    bool silent = false;
};
