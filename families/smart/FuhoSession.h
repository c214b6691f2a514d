// The smart family's search without widgets: a NexoSdk search object whose
// table is walked into FuhoFoundDevices after every change, as the smart page
// lists it. The adapter of a device is the local address of the library
// socket that read its answer (NexoGetDeviceAdapter). The library's service
// thread only posts to this window; everything else runs on the window
// thread.
#pragma once

#include "CWindow.h"
#include "DeviceSession.h"
#include "FuhoFoundDevices.h"
#include "LocalAdapters.h"
#include "NexoSdk.h"
#include "SessionRecords.h"

#include <atomic>

class FuhoSession : public DeviceSession, public platform::CWindow
{
public:
    explicit FuhoSession(DeviceSessionEvents &events);
    // Releases the search object, which stops its service thread.
    ~FuhoSession() override;

    bool Start() override;
    // Takes in the answers still in the table, silently, then releases the
    // search object.
    void Stop() override;
    void Search() override;
    std::vector<DeviceRecord> Records() const override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    void WalkTable();
    DeviceRecord ToDeviceRecord(const LumoDeviceRecord &device, std::int32_t index) const;
    static void PostNotification(NexoNotifyTarget *self, unsigned int message, uintptr_t wParam,
                                 intptr_t lParam);

    // What the service thread reaches: this window, and whether a "table
    // changed" notification is queued for it (one stands for every later one).
    struct NotifyContext {
        platform::HWND window = nullptr;
        std::atomic<bool> tableChangeQueued{false};
    };
    DeviceSessionEvents &events;
    NotifyContext notifyContext;
    NexoNotifyTarget notifyTarget{};
    NexoObject *searchHandle = nullptr;
    LocalAdapters adapters;
    FuhoFoundDevices foundDevices;
    SessionRecords records;
};
