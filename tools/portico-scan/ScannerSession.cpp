#include "ScannerSession.h"

#include <utility>

ScannerSession::ScannerSession(QString familyCode, ScannerFactory makeScanner,
                               DeviceSessionEvents &events)
    : familyCode(std::move(familyCode)), makeScanner(std::move(makeScanner)), events(events),
      adapters(ScanAdapters::FromSystem())
{
}

ScannerSession::~ScannerSession()
{
    Stop();
}

bool ScannerSession::Start()
{
    scanner = makeScanner(adapters);
    if (scanner->Start([this](const QString &problem) { events.SessionProblem(problem); }))
        return true;
    scanner.reset();
    return false;
}

void ScannerSession::Stop()
{
    if (scanner)
        scanner->Stop();
}

void ScannerSession::Search()
{
    Stop();
    Start();
}

std::vector<DeviceRecord> ScannerSession::Records() const
{
    if (!scanner)
        return {};
    std::vector<DeviceRecord> records = scanner->Records(adapters);
    for (DeviceRecord &record : records)
        record.familyCode = familyCode;
    return records;
}
