// The smart family's search without widgets: a NexoSdk search object whose
// table is walked into FuhoFoundDevices after every change. Its records are
// the distinct pairs of mac and ip seen since the last search; the smart
// page's rows are the table's in-use slots, each showing one of them
// (TableRows). The adapter of a device is the local address of the library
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
#include "WindowMessages.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Posted by the library's service thread to the session's window: wParam 1 =
// table changed, 2 = searcher failed to start.
inline constexpr platform::UINT kWmSmartNotify = platform::kWmUser + 1000;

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

    // The library's search object, for the settings dialog's commands; null
    // while the session is stopped.
    NexoObject *Handle() const { return searchHandle; }
    // Empties the library's table and queries again, keeping the records:
    // every slot that later walks list has answered since (a change's
    // verification).
    void SearchAgain();
    // The records that the table's in-use slots show, in slot order, as the
    // last walk found them: places in Records().
    const std::vector<std::size_t> &TableRows() const { return tableRows; }
    // Whether the last walk found any slot at all, in use or not.
    bool TableHeldSlots() const { return tableHeldSlots; }
    // Told after each walk of the table that a change notification caused,
    // once the walk's events are out.
    void OnTableListed(std::function<void()> listed) { tableListed = std::move(listed); }

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    void WalkTable();
    void TakeIn(const LumoDeviceRecord &device, std::int32_t index);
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
    std::vector<std::size_t> tableRows;
    bool tableHeldSlots = false;
    std::function<void()> tableListed;
};
