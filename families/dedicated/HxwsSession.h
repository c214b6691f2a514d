// The dedicated family's search without widgets: the SearchLib endpoint that
// the dedicated page opens, its replies kept in HxwsFoundDevices, listed in
// the model's order (text order of ip): a found device takes its place there,
// not always the last. The adapter of a device is the adapter whose subnet
// holds the address its reply came from, which the library hands to the
// callback. With chosen adapters the searches leave only from those
// adapters' addresses. The library's thread sends each reply to this window
// and waits until it is taken in.
#pragma once

#include "CWindow.h"
#include "DeviceSession.h"
#include "HxwsFoundDevices.h"
#include "LocalAdapters.h"
#include "SearchLib.h"

#include <QHash>
#include <optional>
#include <vector>

class HxwsSession : public DeviceSession, public platform::CWindow
{
public:
    // `interfaces`: the adapters the searches leave from; empty for every
    // adapter, as the page does.
    HxwsSession(const QStringList &interfaces, DeviceSessionEvents &events);
    ~HxwsSession() override;

    bool Start() override;
    // Closes the endpoint. The queue is closed first, so that a callback
    // waiting for this window is released and the close never waits for it.
    void Stop() override;
    void Search() override;
    std::vector<DeviceRecord> Records() const override;

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    // Library thread: sends the record and its source to the window and
    // waits until it is stored, as the page's callback does.
    static int SEARCHLIB_CALL OnReply(SearchLibHandle endpoint, unsigned int sourceAddress,
                                      const void *record, void *context);

    // The latest reply of a stored device and the address it came from.
    struct Arrival {
        HxwsDeviceInfo latest;
        quint32 source = 0;
    };

    void TakeIn(const HxwsDeviceInfo &reply, quint32 source);
    void Repeated(const HxwsDeviceInfo &reply, quint32 source);
    // The place in the model of a stored record (binary search on its ip).
    std::optional<std::size_t> PositionOf(const HxwsDeviceInfo *stored) const;
    DeviceRecord ToDeviceRecord(const Arrival &arrival) const;

    DeviceSessionEvents &events;
    LocalAdapters adapters;
    std::vector<quint32> sendFrom;
    SearchLibHandle endpoint = nullptr;
    HxwsFoundDevices foundDevices;
    QHash<const HxwsDeviceInfo *, Arrival> arrivals;
};
