// The DH family's search without widgets: a dhnetsdk search whose replies are
// kept in DhFoundDevices, as the DH page lists them. The search needs no login. The
// adapter of a device is the local address of the SDK socket that read its
// reply (the record's localIp). The SDK's thread sends each reply to this
// window and waits until it is taken in. While the session runs the SDK is
// started, so the settings dialog's IP change can be sent through it.
#pragma once

#include "AddressSweep.h"
#include "CWindow.h"
#include "DeviceSession.h"
#include "DhFoundDevices.h"
#include "LocalAdapters.h"
#include "SessionRecords.h"
#include "dhnetsdk.h"

#include <functional>
#include <span>

// Sent by the SDK's thread to the session's window: wParam is the SDK's
// DhDeviceInfo, valid while the message is handled. The result is 1 when the
// device was new to the session.
inline constexpr platform::UINT kWmDhDeviceFound = platform::kWmUser + 1002;

class DhSession : public DeviceSession, public platform::CWindow
{
public:
    // Told of every reply before the session takes it in, repeated ones with
    // the same values included (the change verification needs those too).
    using ReplyWatch = std::function<void(const DhDeviceInfo &device)>;

    explicit DhSession(DeviceSessionEvents &events);
    ~DhSession() override;

    bool Start() override;
    // Releases the SDK. The queue is closed first: the cleanup waits for a
    // running callback, which may be waiting for this window.
    void Stop() override;
    void Search() override;
    // Paced by AddressSweep; the replies join the devices already found.
    void SearchAddresses(const QList<quint32> &addresses) override;
    std::vector<DeviceRecord> Records() const override;

    // Sends the search once more without forgetting the devices found, so
    // that the answers of listed devices come in again.
    void SearchAgain();
    void WatchReplies(ReplyWatch watch) { replyWatch = std::move(watch); }
    // The first reply of each device since the last search, in the order of
    // the records.
    const DhFoundDevices &FoundDevices() const { return foundDevices; }

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    // SDK thread: sends the record to the window and waits until it is stored.
    static void DHNETSDK_CALL OnReply(const DhDeviceInfo *device, void *context);

    bool StartSearch(void *targets = nullptr);
    void SearchTargets(std::span<const quint32> addresses);
    bool TakeIn(const DhDeviceInfo &device);
    DeviceRecord ToDeviceRecord(const DhDeviceInfo &device) const;

    DeviceSessionEvents &events;
    LocalAdapters adapters;
    DhFoundDevices foundDevices;
    SessionRecords records;
    AddressSweep addressSweep;
    ReplyWatch replyWatch;
    bool started = false;
};
