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

quint32 LocalAddress(const DhDeviceInfo &device)
{
    portico::net::Ipv4Address local = 0;
    const std::string_view text(device.localIp, strnlen(device.localIp, sizeof device.localIp));
    portico::net::ParseDottedQuad(text, &local);
    return local;
}

} // namespace

DhSession::DhSession(DeviceSessionEvents &events)
    : events(events), adapters(LocalAdapters::FromSystem()), records(events),
      addressSweep([this](std::span<const quint32> addresses) { SearchTargets(addresses); })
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

void DhSession::SearchAgain()
{
    if (started)
        StartSearch();
}

void DhSession::SearchAddresses(const QList<quint32> &addresses)
{
    if (started)
        addressSweep.Start(addresses);
}

std::vector<DeviceRecord> DhSession::Records() const
{
    return records.Records();
}

// A search by unicast replaces the callback like any search, with the same
// one: the replies join the devices found.
void DhSession::SearchTargets(std::span<const quint32> addresses)
{
    if (!started)
        return;
    DhSearchTargets targets{sizeof(DhSearchTargets), addresses.data(), addresses.size()};
    StartSearch(&targets);
}

bool DhSession::StartSearch(void *targets)
{
    if (DhSdkStartSearch(&DhSession::OnReply, GetSafeHwnd(), targets))
        return true;
    events.SessionProblem(u"dh: the search could not be sent"_s);
    return false;
}

void DHNETSDK_CALL DhSession::OnReply(const DhDeviceInfo *device, void *context)
{
    if (device)
        platform::SendWindowMessage(static_cast<platform::HWND>(context), kWmDhDeviceFound,
                                    reinterpret_cast<platform::WPARAM>(device), 0);
}

platform::LRESULT DhSession::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                        platform::LPARAM lParam)
{
    if (message != kWmDhDeviceFound || wParam == 0)
        return CWindow::WindowProc(message, wParam, lParam);
    return TakeIn(*reinterpret_cast<const DhDeviceInfo *>(wParam)) ? 1 : 0;
}

// The model keeps one device per MAC, which is also the key of its record
// here. True when the device was new.
bool DhSession::TakeIn(const DhDeviceInfo &device)
{
    if (replyWatch)
        replyWatch(device);
    const QString key = DhFieldText(device.mac);
    if (!foundDevices.Add(device)) {
        records.Answered(key, ToDeviceRecord(device));
        return false;
    }
    records.Found(key, ToDeviceRecord(device));
    return true;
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
