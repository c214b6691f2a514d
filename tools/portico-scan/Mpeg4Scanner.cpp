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
    if (BroadcastFromAdapters(request.constData(), length) == 0 && !broadcast)
        report(u"the search could not be sent"_s);
}

platform::LRESULT Mpeg4Scanner::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                           platform::LPARAM lParam)
{
    switch (message) {
    case platform::kWmTimer:
        if (wParam == kResendTimer) {
            KillTimer(kResendTimer);
            SendSearch();
        }
        break;
    case platform::kWmImagiaBindFailed:
        report(u"UDP port 9999 is in use (is Portico running?); no answer can be heard"_s);
        break;
    case platform::kWmImagiaDeviceFound:
        if (const std::unique_ptr<ImagiaDeviceInfo> record{
                reinterpret_cast<ImagiaDeviceInfo *>(wParam)})
            foundDevices.Add(*record);
        break;
    default:
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

std::vector<DeviceRecord> Mpeg4Scanner::Records(const ScanAdapters &adapters) const
{
    std::vector<DeviceRecord> records;
    records.reserve(foundDevices.size());
    for (const ImagiaDeviceInfo &device : foundDevices) {
        DeviceRecord record;
        record.identity = ImagiaText(device.mac);
        record.adapter = ReportedAdapter(adapters.BySubnet(device.sourceAddress));
        record.Set(RecordKey::kName, ImagiaText(device.name));
        record.Set(RecordKey::kIp, ImagiaAddressIp(device));
        record.SetNumber(RecordKey::kHttpPort, device.httpPort);
        record.Set(RecordKey::kMac, ImagiaText(device.mac));
        record.Set(RecordKey::kNetmask, ImagiaText(device.netmask));
        record.Set(RecordKey::kGateway, ImagiaText(device.gateway));
        record.Set(u"address"_s, ImagiaText(device.address));
        records.push_back(std::move(record));
    }
    return records;
}
