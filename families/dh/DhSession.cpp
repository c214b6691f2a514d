#include "DhSession.h"

#include "DhFamilyCode.h"
#include "DhRecordText.h"
#include "WindowMessages.h"
#include "net/Ipv4Text.h"

#include <cstring>
#include <string_view>

using namespace Qt::StringLiterals;

namespace
{

constexpr platform::UINT kDeviceFound = platform::kWmUser + 1002;

quint32 LocalAddress(const DhDeviceInfo &device)
{
    portico::net::Ipv4Address local = 0;
    const std::string_view text(device.localIp, strnlen(device.localIp, sizeof device.localIp));
    portico::net::ParseDottedQuad(text, &local);
    return local;
}

} // namespace

DhSession::DhSession(DeviceSessionEvents &events)
    : events(events), adapters(LocalAdapters::FromSystem()), records(events)
{
}

DhSession::~DhSession()
{
    Stop();
}

bool DhSession::Start()
{
    if (!DhSdkInit(nullptr, nullptr)) {
        events.SessionProblem(u"dh: the SDK cannot be started"_s);
        return false;
    }
    started = true;
    return StartSearch();
}

void DhSession::Stop()
{
    if (!started)
        return;
    started = false;
    CloseMessageQueue();
    DhSdkCleanup();
}

void DhSession::Search()
{
    if (!started)
        return;
    foundDevices.Clear();
    records.Clear();
    StartSearch();
}

std::vector<DeviceRecord> DhSession::Records() const
{
    return records.Records();
}

bool DhSession::StartSearch()
{
    if (DhSdkStartSearch(&DhSession::OnReply, GetSafeHwnd(), nullptr))
        return true;
    events.SessionProblem(u"dh: the search could not be sent"_s);
    return false;
}

void DHNETSDK_CALL DhSession::OnReply(const DhDeviceInfo *device, void *context)
{
    if (device)
        platform::SendWindowMessage(static_cast<platform::HWND>(context), kDeviceFound,
                                    reinterpret_cast<platform::WPARAM>(device), 0);
}

platform::LRESULT DhSession::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                        platform::LPARAM lParam)
{
    if (message != kDeviceFound || wParam == 0)
        return CWindow::WindowProc(message, wParam, lParam);
    TakeIn(*reinterpret_cast<const DhDeviceInfo *>(wParam));
    return 0;
}

// The model keeps one device per MAC, which is also the key of its record here.
void DhSession::TakeIn(const DhDeviceInfo &device)
{
    const QString key = DhFieldText(device.mac);
    if (foundDevices.Add(device))
        records.Found(key, ToDeviceRecord(device));
    else
        records.Answered(key, ToDeviceRecord(device));
}

DeviceRecord DhSession::ToDeviceRecord(const DhDeviceInfo &device) const
{
    DeviceRecord record;
    record.familyCode = kDhFamilyCode;
    record.identity = DhFieldText(device.mac);
    record.adapter = ReportedAdapter(adapters.ByLocalAddress(LocalAddress(device)));
    record.Set(RecordKey::kName, DhFieldText(device.name));
    record.Set(RecordKey::kIp, DhFieldText(device.ip));
    record.SetNumber(RecordKey::kHttpPort, device.httpPort);
    record.Set(RecordKey::kMac, record.identity);
    record.Set(RecordKey::kNetmask, DhFieldText(device.netmask));
    record.Set(RecordKey::kGateway, DhFieldText(device.gateway));
    record.raw = device;
    return record;
}
