// One of the scan's own family scanners behind the DeviceSession interface,
// so that ScanFamilies() lists it as a family of the registry. A scanner
// takes in its answers through the event loop and tells nothing as they
// come: this session reports its problems, and its records are read from
// Records() (the scan reads them once the session has stopped). Window
// thread.
#pragma once

#include "DeviceSession.h"
#include "FamilyScanner.h"
#include "ScanAdapters.h"

#include <functional>
#include <memory>

class ScannerSession : public DeviceSession
{
public:
    // Makes a scanner for a search; the adapters trace each answer.
    using ScannerFactory = std::function<std::unique_ptr<FamilyScanner>(const ScanAdapters &)>;

    ScannerSession(QString familyCode, ScannerFactory makeScanner, DeviceSessionEvents &events);
    ~ScannerSession() override;

    bool Start() override;
    void Stop() override;
    // A new scanner: its model starts empty.
    void Search() override;
    std::vector<DeviceRecord> Records() const override;

private:
    const QString familyCode;
    const ScannerFactory makeScanner;
    DeviceSessionEvents &events;
    const ScanAdapters adapters;
    std::unique_ptr<FamilyScanner> scanner;
};
