// One scan: a session of every chosen family of the registry, started
// together with the adapters and the login of the options, the event loop
// run for the scan time (every answer reaches its session through it), the
// sessions stopped, and their records gathered, family by family in the
// registry's order, kept to the chosen adapters. A problem of a session is
// reported as "stem: problem". Window thread (the thread of the
// QCoreApplication).
#pragma once

#include "DeviceRecord.h"
#include "Family.h"
#include "ScanOptions.h"

#include <QString>
#include <functional>
#include <vector>

class ScanRun
{
public:
    using Report = std::function<void(const QString &problem)>;

    ScanRun(const Families &families, const ScanOptions &options);

    std::vector<DeviceRecord> Run(const Report &report);

private:
    SessionSettings Settings() const;
    bool Chosen(const DeviceRecord &record) const;

    const Families &families;
    const ScanOptions &options;
};
