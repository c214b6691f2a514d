// One scan: the chosen families' scanners started together, the event loop
// run for the scan time (every answer reaches its model through it), the
// scanners stopped, and their records gathered, family by family, kept to
// the chosen adapters. Window thread (the thread of the QCoreApplication).
#pragma once

#include "FamilyScanner.h"
#include "ScanAdapters.h"
#include "ScanOptions.h"

#include <vector>

class ScanRun
{
public:
    ScanRun(const ScanOptions &options, const ScanAdapters &adapters);

    std::vector<ScanRecord> Run(const FamilyScanner::Report &report);

private:
    bool Chosen(const ScanRecord &record) const;

    const ScanOptions &options;
    const ScanAdapters &adapters;
};
