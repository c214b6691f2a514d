// The DH family's search without widgets: a dhnetsdk search whose replies are
// kept in DhFoundDevices, as the DH page does. The search needs no login. The
// adapter of a device is the local address of the SDK socket that read its
// reply (the record's localIp). The SDK's thread sends each reply to this
// window and waits until it is taken in.
#pragma once

#include "CWindow.h"
#include "DeviceSession.h"
#include "DhFoundDevices.h"
#include "LocalAdapters.h"
#include "SessionRecords.h"
#include "dhnetsdk.h"

class DhSession : public DeviceSession, public platform::CWindow
{
public:
    explicit DhSession(DeviceSessionEvents &events);
    ~DhSession() override;

    bool Start() override;
    // Releases the SDK. The queue is closed first: the cleanup waits for a
    // running callback, which may be waiting for this window.
    void Stop() override;
    void Search() override;
    std::vector<DeviceRecord> Records() const override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    // SDK thread: sends the record to the window and waits until it is stored.
    static void DHNETSDK_CALL OnReply(const DhDeviceInfo *device, void *context);

    bool StartSearch();
    void TakeIn(const DhDeviceInfo &device);
    DeviceRecord ToDeviceRecord(const DhDeviceInfo &device) const;

    DeviceSessionEvents &events;
    LocalAdapters adapters;
    DhFoundDevices foundDevices;
    SessionRecords records;
    bool started = false;
};
