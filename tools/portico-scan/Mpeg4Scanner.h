// The MPEG4 family: the MPEG4 receiver thread and broadcast queries, the
// answers kept in ImagiaFoundDevices, as the MPEG4 page does (including its
// one re-sent search). The adapter of a device is the adapter whose subnet
// holds the address its answer came from.
#pragma once

#include "CWindow.h"
#include "FamilyScanner.h"
#include "ImagiaFoundDevices.h"
#include "ImagiaReceiver.h"

class Mpeg4Scanner : public FamilyScanner, public platform::CWindow
{
public:
    Mpeg4Scanner();
    ~Mpeg4Scanner() override;

    bool Start(const Report &report) override;
    void Stop() override;
    std::vector<DeviceRecord> Records(const ScanAdapters &adapters) const override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    void SendSearch();

    ImagiaReceiver receiver;
    ImagiaFoundDevices foundDevices;
    Report report;
};
