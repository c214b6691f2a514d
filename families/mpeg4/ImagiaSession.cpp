#include "ImagiaSession.h"

#include "CSearchChannels.h"
#include "ImagiaBroadcast.h"
#include "ImagiaRecord.h"
#include "ImagiaRequest.h"
#include "WindowMessages.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

// The page's re-send: one more search after 3 s covers answers that came in
// before the receiver's port was bound, or were lost.
constexpr platform::UINT_PTR kResendTimer = 1;
constexpr platform::UINT kResendDelayMs = 3000;

QString DeviceKey(const ImagiaDeviceInfo &device)
{
    return ImagiaText(device.mac) + u'\n' + ImagiaText(device.address);
}

} // namespace

ImagiaSession::ImagiaSession(DeviceSessionEvents &events)
    : events(events), receiver(*this, [this] { ReceiverThreadFailed(); }),
      adapters(LocalAdapters::FromSystem()), records(events),
      addressSweep([this](std::span<const quint32> addresses) { QueryAddresses(addresses); })
{
}

ImagiaSession::~ImagiaSession()
{
    Stop();
}

bool ImagiaSession::Start()
{
    started = true;
    receiver.InitSearchNetwork();
    SendSearch();
    SetTimer(kResendTimer, kResendDelayMs);
    return true;
}

void ImagiaSession::Stop()
{
    if (!started)
        return;
    started = false;
    KillTimer(kResendTimer);
    receiver.Stop();
}

void ImagiaSession::Search()
{
    if (!started)
        return;
    foundDevices.Clear();
    records.Clear();
    SendSearch();
    SetTimer(kResendTimer, kResendDelayMs);
}

void ImagiaSession::Resend()
{
    if (started)
        SendSearch();
}

void ImagiaSession::SearchAddresses(const QList<quint32> &addresses)
{
    if (started)
        addressSweep.Start(addresses);
}

void ImagiaSession::QueryAddresses(std::span<const quint32> addresses)
{
    // A sweep under way when the session stopped sends no more.
    if (!started)
        return;
    const QByteArray request = imagia::SearchRequest();
    for (const quint32 address : addresses)
        QueryAddress(CSearchChannels::GetInstance(), request.constData(),
                     static_cast<int>(request.size()), address);
}

std::vector<DeviceRecord> ImagiaSession::Records() const
{
    return records.Records();
}

void ImagiaSession::ReceiverThreadFailed()
{
    if (receiverFailures.noThread) {
        receiverFailures.noThread();
        return;
    }
    events.SessionProblem(
        u"mpeg4: the receiver thread cannot be started; no answer can be heard"_s);
}

void ImagiaSession::PortInUse()
{
    if (receiverFailures.portInUse) {
        receiverFailures.portInUse();
        return;
    }
    events.SessionProblem(
        u"mpeg4: UDP port 9999 is in use (is Portico running?); no answer can be heard"_s);
}

// As the page sends it: from the broadcast socket, which reaches the default
// route's segment, and from every adapter for the other segments.
void ImagiaSession::SendSearch()
{
    const QByteArray request = imagia::SearchRequest();
    const int length = static_cast<int>(request.size());
    receiver.ForgetAnswers();
    const bool broadcast =
        BroadcastQuery(CSearchChannels::GetInstance(), request.constData(), length);
    if (BroadcastFromAdapters(request.constData(), length) == 0 && !broadcast)
        events.SessionProblem(u"mpeg4: the search could not be sent"_s);
}

platform::LRESULT ImagiaSession::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                            platform::LPARAM lParam)
{
    switch (message) {
    case platform::kWmTimer:
        if (wParam == kResendTimer) {
            KillTimer(kResendTimer);
            SendSearch();
        }
        break;
    case kWmImagiaBindFailed:
        PortInUse();
        break;
    case kWmImagiaDeviceFound:
        if (const std::unique_ptr<ImagiaDeviceInfo> device{
                reinterpret_cast<ImagiaDeviceInfo *>(wParam)})
            TakeIn(*device);
        break;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

void ImagiaSession::TakeIn(const ImagiaDeviceInfo &device)
{
    const DeviceRecord record =
        ImagiaDeviceRecord(device, ReportedAdapter(adapters.BySubnet(device.sourceAddress)));
    if (foundDevices.Add(device))
        records.Found(DeviceKey(device), record);
    else
        records.Answered(DeviceKey(device), record);
    if (answerHeard)
        answerHeard(record);
}
