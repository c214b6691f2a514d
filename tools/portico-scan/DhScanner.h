// The DH family: a dhnetsdk search whose replies are kept in DhFoundDevices,
// as the DH page does. The search needs no login. The adapter of a device is
// the local address of the SDK socket that read its reply (the record's
// localIp).
#pragma once

#include "CWindow.h"
#include "DhFoundDevices.h"
#include "FamilyScanner.h"
#include "dhnetsdk.h"

class DhScanner : public FamilyScanner, public platform::CWindow
{
public:
    DhScanner() = default;
    ~DhScanner() override;

    bool Start(const Report &report) override;
    void Stop() override;
    std::vector<DeviceRecord> Records(const ScanAdapters &adapters) const override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    // SDK thread: sends the record to the window and waits until it is stored.
    static void DHNETSDK_CALL OnReply(const DhDeviceInfo *device, void *context);

    bool started = false;
    DhFoundDevices foundDevices;
};
