/*
 * Searches for MPEG4 cameras with broadcast queries and collects the answers that a receiver posts
 * to this window. Start sets up the receiver, sends the first query and arms a timer; WindowProc
 * then handles the second query, the receiver's bind failure and each device found. Records turns
 * the collected devices into scan records, tracing each to an adapter by its source address.
 */
#include "Mpeg4Scanner.h"

#include "CSearchChannels.h"
#include "ImagiaBroadcast.h"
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

} // namespace

Mpeg4Scanner::Mpeg4Scanner() : receiver(*this, nullptr) {}

Mpeg4Scanner::~Mpeg4Scanner()
{
    Stop();
}

bool Mpeg4Scanner::Start(const Report &problemReport)
{
    // Kept as a member because problems can also turn up after Start has returned, in WindowProc
    // and in the second SendSearch.
    report = problemReport;
    receiver.InitSearchNetwork();
    SendSearch();
    SetTimer(kResendTimer, kResendDelayMs);
    // A port that cannot be bound is not known here: it arrives later as a window message, so
    // Start has no failure to return.
    return true;
}

void Mpeg4Scanner::Stop()
{
    // Without this, a scan stopped within the first 3 s could still send its second query.
    KillTimer(kResendTimer);
    receiver.Stop();
}

// As the page sends it: from the broadcast socket, which reaches the default
// route's segment, and from every adapter for the other segments.
void Mpeg4Scanner::SendSearch()
{
    const QByteArray request = imagia::SearchRequest();
    const int length = static_cast<int>(request.size());
    const bool broadcast =
        BroadcastQuery(CSearchChannels::GetInstance(), request.constData(), length);
    // The adapter call stands on the left of the && so that it runs whatever the broadcast socket
    // did. A problem is reported only when both ways fail: a failed broadcast with two adapters
    // reached stays silent.
    if (BroadcastFromAdapters(request.constData(), length) == 0 && !broadcast)
        report(u"mpeg4: the search could not be sent"_s);
}

platform::LRESULT Mpeg4Scanner::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                           platform::LPARAM lParam)
{
    switch (message) {
    case platform::kWmTimer:
        if (wParam == kResendTimer) {
            // A window timer repeats until it is killed, so this keeps the re-send to a single
            // one.
            KillTimer(kResendTimer);
            SendSearch();
        }
        break;
    case platform::kWmImagiaBindFailed:
        report(u"mpeg4: UDP port 9999 is in use (is Portico running?); no answer can be heard"_s);
        break;
    case platform::kWmImagiaDeviceFound:
        // The message hands over ownership of the record: the pointer deletes it at the end of the
        // if statement, and a null one is skipped.
        if (const std::unique_ptr<ImagiaDeviceInfo> record{
                reinterpret_cast<ImagiaDeviceInfo *>(wParam)})
            foundDevices.Add(*record);
        break;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

std::vector<ScanRecord> Mpeg4Scanner::Records(const ScanAdapters &adapters) const
{
    std::vector<ScanRecord> records;
    records.reserve(foundDevices.size());
    for (const ImagiaDeviceInfo &device : foundDevices) {
        ScanRecord record;
        record.family = ScanFamily::kMpeg4;
        record.adapter = ReportedAdapter(adapters.BySubnet(device.sourceAddress));
        record.fields = {
            TextField(u"name"_s, ImagiaText(device.name)),
            TextField(u"ip"_s, ImagiaAddressIp(device)),
            NumberField(u"httpPort"_s, device.httpPort),
            TextField(u"mac"_s, ImagiaText(device.mac)),
            TextField(u"netmask"_s, ImagiaText(device.netmask)),
            TextField(u"gateway"_s, ImagiaText(device.gateway)),
            TextField(u"address"_s, ImagiaText(device.address)),
        };
        records.push_back(std::move(record));
    }
    return records;
}
