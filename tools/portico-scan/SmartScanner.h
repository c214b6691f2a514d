// The smart family: a NexoSdk search object whose table is walked into
// FuhoFoundDevices after every change, as the smart page lists it. The
// adapter of a device is the local address of the library socket that read
// its answer (nexo::DeviceAdapter, from the library's code linked in).
#pragma once

#include "CWindow.h"
#include "FamilyScanner.h"
#include "FuhoFoundDevices.h"
#include "NexoSdk.h"

#include <QHash>
#include <atomic>
#include <utility>

class SmartScanner : public FamilyScanner, public platform::CWindow
{
public:
    SmartScanner();
    // Releases the search object, which stops its service thread.
    ~SmartScanner() override;

    bool Start(const Report &report) override;
    void Stop() override;
    std::vector<DeviceRecord> Records(const ScanAdapters &adapters) const override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    void WalkTable();
    static void PostNotification(NexoNotifyTarget *self, unsigned int message, uintptr_t wParam,
                                 intptr_t lParam);

    // What the service thread reaches: this window, and whether a "table
    // changed" notification is queued for it (one stands for every later one).
    struct NotifyContext {
        platform::HWND window = nullptr;
        std::atomic<bool> tableChangeQueued{false};
    };
    NotifyContext notifyContext;
    NexoNotifyTarget notifyTarget{};
    NexoObject *searchHandle = nullptr;
    Report report;
    FuhoFoundDevices foundDevices;
    // The adapter address of each entry of foundDevices, by mac and ip.
    QHash<std::pair<QString, QString>, quint32> arrivals;
};
