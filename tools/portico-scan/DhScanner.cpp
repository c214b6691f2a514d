/*
 * Runs the SDK's device search and turns the stored replies into scan records. OnReply takes each
 * reply on the SDK's thread and sends it to the window, where WindowProc adds it to foundDevices,
 * so the model is changed on the window thread alone. Start must come first, and Stop undoes it.
 */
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
        report(u"dh: the SDK cannot be started"_s);
        return false;
    }
    // Set before the search is sent, so that Stop cleans up the SDK even when the search fails and
    // Start returns false.
    started = true;
    if (!DhSdkStartSearch(&DhScanner::OnReply, GetSafeHwnd(), nullptr)) {
        report(u"dh: the search could not be sent"_s);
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

std::vector<ScanRecord> DhScanner::Records(const ScanAdapters &adapters) const
{
    std::vector<ScanRecord> records;
    records.reserve(foundDevices.size());
    for (const auto &stored : foundDevices.Records()) {
        const DhDeviceInfo &device = *stored;
        // Starts at 0, which ByLocalAddress answers with no adapter.
        portico::net::Ipv4Address local = 0;
        // The length is capped at the field's size, so a field filled to its last byte without a
        // terminator is not read past its end.
        const std::string_view localText(device.localIp,
                                         strnlen(device.localIp, sizeof device.localIp));
        portico::net::ParseDottedQuad(localText, &local);
        ScanRecord record;
        record.family = ScanFamily::kDh;
        record.adapter = ReportedAdapter(adapters.ByLocalAddress(local));
        record.fields = {
            TextField(u"name"_s, DhFieldText(device.name)),
            TextField(u"ip"_s, DhFieldText(device.ip)),
            NumberField(u"httpPort"_s, device.httpPort),
            TextField(u"mac"_s, DhFieldText(device.mac)),
            TextField(u"netmask"_s, DhFieldText(device.netmask)),
            TextField(u"gateway"_s, DhFieldText(device.gateway)),
        };
        records.push_back(std::move(record));
    }
    return records;
}
