// The dedicated family's search without widgets: the SearchLib endpoint that
// the dedicated page opens, its replies kept in HxwsFoundDevices, listed in
// the model's order (text order of ip): a found device takes its place there,
// not always the last. The adapter of a device is the adapter whose subnet
// holds the address its reply came from, which the library hands to the
// callback. With chosen adapters the searches leave only from those
// adapters' addresses. The library's thread sends each reply to this window
// and waits until it is taken in. Besides the family's events, the dedicated
// page reads the endpoint its commands go out from, searches again without
// emptying the model while a change is watched, and watches every reply.
#pragma once

#include "CWindow.h"
#include "DeviceSession.h"
#include "HxwsFoundDevices.h"
#include "LocalAdapters.h"
#include "SearchLib.h"

#include <QHash>
#include <functional>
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

    // Sends the search once more, keeping the model as it is: the rounds of
    // the page's change watch.
    void SearchAgain();
    // The endpoint the page's commands go out from; null before Start and
    // after Stop.
    SearchLibHandle Endpoint() const { return endpoint; }
    // While DeviceFound runs: the found device's place in Records().
    std::size_t FoundPlace() const { return foundPlace; }
    // Told every reply, the repeats the model drops included, before the
    // model takes it in; the reply is the library's until the watch returns.
    using ReplyWatch = std::function<void(const HxwsDeviceInfo &reply)>;
    void SetReplyWatch(ReplyWatch watch) { replyWatch = std::move(watch); }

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
    void SendSearch();

    DeviceSessionEvents &events;
    LocalAdapters adapters;
    std::vector<quint32> sendFrom;
    SearchLibHandle endpoint = nullptr;
    HxwsFoundDevices foundDevices;
    QHash<const HxwsDeviceInfo *, Arrival> arrivals;
    std::size_t foundPlace = 0;
    ReplyWatch replyWatch;
};
