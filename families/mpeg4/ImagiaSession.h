// The MPEG4 family's search without widgets: the MPEG4 receiver thread and
// broadcast queries, the answers kept in ImagiaFoundDevices, with the page's
// one re-sent search 3 s after each search. The adapter of a device is the
// adapter whose subnet holds the address its answer came from. The receiver
// thread only posts to this window; everything else runs on the window
// thread.
//
// Beyond the session's interface, the family's list page hears every answer,
// a repeated one included (its change watch counts them), sends the search
// once more without emptying the records (the watch's rounds), and handles
// the receiver's failures itself: the page ends the program when another copy
// holds the answer port.
#pragma once

#include "AddressSweep.h"
#include "CWindow.h"
#include "DeviceSession.h"
#include "ImagiaFoundDevices.h"
#include "ImagiaReceiver.h"
#include "LocalAdapters.h"
#include "SessionRecords.h"

#include <functional>
#include <span>

class ImagiaSession : public DeviceSession, public platform::CWindow
{
public:
    // Told of each answer once the records took it in, repeats included.
    using AnswerHeard = std::function<void(const DeviceRecord &answer)>;

    // What replaces the SessionProblem line of a receiver failure; an empty
    // handler leaves that failure to SessionProblem.
    struct ReceiverFailures {
        // Another program holds UDP port 9999.
        std::function<void()> portInUse;
        // The system gave the receiver no thread.
        std::function<void()> noThread;
    };

    explicit ImagiaSession(DeviceSessionEvents &events);
    ~ImagiaSession() override;

    bool Start() override;
    void Stop() override;
    void Search() override;
    // Paced by AddressSweep; the answers join the records.
    void SearchAddresses(const QList<quint32> &addresses) override;
    std::vector<DeviceRecord> Records() const override;

    // Sends the search once more, keeping the records.
    void Resend();
    // Before Start.
    void SetAnswerHeard(AnswerHeard heard) { answerHeard = std::move(heard); }
    void SetReceiverFailures(ReceiverFailures failures) { receiverFailures = std::move(failures); }

    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) override;

private:
    void SendSearch();
    void QueryAddresses(std::span<const quint32> addresses);
    void ReceiverThreadFailed();
    void PortInUse();
    void TakeIn(const ImagiaDeviceInfo &device);

    DeviceSessionEvents &events;
    ImagiaReceiver receiver;
    LocalAdapters adapters;
    ImagiaFoundDevices foundDevices;
    SessionRecords records;
    AddressSweep addressSweep;
    AnswerHeard answerHeard;
    ReceiverFailures receiverFailures;
    bool started = false;
};
