// The MPEG4 family's search without widgets: the MPEG4 receiver thread and
// broadcast queries, the answers kept in ImagiaFoundDevices, as the MPEG4
// page does (including its one re-sent search). The adapter of a device is
// the adapter whose subnet holds the address its answer came from. The
// receiver thread only posts to this window; everything else runs on the
// window thread.
#pragma once

#include "CWindow.h"
#include "DeviceSession.h"
#include "ImagiaFoundDevices.h"
#include "ImagiaReceiver.h"
#include "LocalAdapters.h"
#include "SessionRecords.h"

class ImagiaSession : public DeviceSession, public platform::CWindow
{
public:
    explicit ImagiaSession(DeviceSessionEvents &events);
    ~ImagiaSession() override;

    bool Start() override;
    void Stop() override;
    void Search() override;
    std::vector<DeviceRecord> Records() const override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    void SendSearch();
    void ReceiverThreadFailed();
    void TakeIn(const ImagiaDeviceInfo &device);
    DeviceRecord ToDeviceRecord(const ImagiaDeviceInfo &device) const;

    DeviceSessionEvents &events;
    ImagiaReceiver receiver;
    LocalAdapters adapters;
    ImagiaFoundDevices foundDevices;
    SessionRecords records;
    bool started = false;
};
