/*
 * Runs one scan from start to gathered records. ScannerOf makes a scanner for each chosen family,
 * Run starts them and lets the event loop turn for the scan time, then stops each one before
 * reading its records. Chosen drops the records of adapters that were not asked for.
 */
#include "ScanRun.h"

#include "DedicatedScanner.h"
#include "DhScanner.h"
#include "Mpeg4Scanner.h"
#include "SmartScanner.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

namespace
{

std::unique_ptr<FamilyScanner> ScannerOf(ScanFamily family, const ScanOptions &options,
                                         const ScanAdapters &adapters)
{
    switch (family) {
    case ScanFamily::kSmart:
        return std::make_unique<SmartScanner>();
    case ScanFamily::kMpeg4:
        return std::make_unique<Mpeg4Scanner>();
    case ScanFamily::kDedicated:
        return std::make_unique<DedicatedScanner>(adapters.AddressesOf(options.interfaces));
    case ScanFamily::kDh:
        return std::make_unique<DhScanner>();
    }
    return nullptr;
}

} // namespace

// Both members are references, so the caller's options and adapters must outlive this object.
ScanRun::ScanRun(const ScanOptions &options, const ScanAdapters &adapters)
    : options(options), adapters(adapters)
{
}

std::vector<ScanRecord> ScanRun::Run(const FamilyScanner::Report &report)
{
    std::vector<std::unique_ptr<FamilyScanner>> scanners;
    for (const ScanFamily family : options.families) {
        std::unique_ptr<FamilyScanner> scanner = ScannerOf(family, options, adapters);
        // A scanner that does not start is destroyed here and the other families go on without it.
        if (scanner && scanner->Start(report))
            scanners.push_back(std::move(scanner));
    }
    QEventLoop loop;
    QTimer::singleShot(options.time, &loop, &QEventLoop::quit);
    loop.exec();

    std::vector<ScanRecord> records;
    for (const std::unique_ptr<FamilyScanner> &scanner : scanners) {
        // Stop must come before Records: SmartScanner, for one, reads its table a last time while
        // stopping.
        scanner->Stop();
        for (ScanRecord &record : scanner->Records(adapters)) {
            if (Chosen(record))
                records.push_back(std::move(record));
        }
    }
    return records;
}

bool ScanRun::Chosen(const ScanRecord &record) const
{
    // Once adapters are named, a record whose adapter is unknown has an empty name and is left
    // out.
    return options.interfaces.isEmpty() || options.interfaces.contains(record.adapter.name);
}
