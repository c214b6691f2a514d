#include "DhScanner.h"

#include "DhRecordText.h"
#include "WindowMessages.h"
#include "net/Ipv4Text.h"

#include <cstring>
#include <string_view>

using namespace Qt::StringLiterals;

namespace
{

// OnReply and WindowProc have to agree on this number; other messages go to the base class.
constexpr platform::UINT kDeviceFound = platform::kWmUser + 1002;

} // namespace

DhScanner::~DhScanner()
{
    Stop();
}

bool DhScanner::Start(const Report &report)
{
    if (!DhSdkInit(nullptr, nullptr)) {
        report(u"the SDK cannot be started"_s);
        return false;
    }
    started = true;
    if (!DhSdkStartSearch(&DhScanner::OnReply, GetSafeHwnd(), nullptr)) {
        report(u"the search could not be sent"_s);
        return false;
    }
    return true;
}

// The queue is closed first: the cleanup waits for a running callback, which
// may be waiting for this window.
void DhScanner::Stop()
{
    if (!started)
        return;
    // Cleared first, so that a second call, such as the destructor's, does nothing.
    started = false;
    CloseMessageQueue();
    DhSdkCleanup();
}

void DHNETSDK_CALL DhScanner::OnReply(const DhDeviceInfo *device, void *context)
{
    if (device)
        platform::SendWindowMessage(static_cast<platform::HWND>(context), kDeviceFound,
                                    reinterpret_cast<platform::WPARAM>(device), 0);
}

platform::LRESULT DhScanner::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                        platform::LPARAM lParam)
{
    if (message != kDeviceFound || wParam == 0)
        return CWindow::WindowProc(message, wParam, lParam);
    foundDevices.Add(*reinterpret_cast<const DhDeviceInfo *>(wParam));
    return 0;
}

std::vector<DeviceRecord> DhScanner::Records(const ScanAdapters &adapters) const
{
    std::vector<DeviceRecord> records;
    records.reserve(foundDevices.size());
    for (const auto &stored : foundDevices.Records()) {
        const DhDeviceInfo &device = *stored;
        portico::net::Ipv4Address local = 0;
        const std::string_view localText(device.localIp,
                                         strnlen(device.localIp, sizeof device.localIp));
        portico::net::ParseDottedQuad(localText, &local);
        DeviceRecord record;
        record.identity = DhFieldText(device.mac);
        record.adapter = ReportedAdapter(adapters.ByLocalAddress(local));
        record.Set(RecordKey::kName, DhFieldText(device.name));
        record.Set(RecordKey::kIp, DhFieldText(device.ip));
        record.SetNumber(RecordKey::kHttpPort, device.httpPort);
        record.Set(RecordKey::kMac, record.identity);
        record.Set(RecordKey::kNetmask, DhFieldText(device.netmask));
        record.Set(RecordKey::kGateway, DhFieldText(device.gateway));
        records.push_back(std::move(record));
    }
    return records;
}
