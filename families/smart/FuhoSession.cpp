#include "FuhoSession.h"

#include "FuhoFamilyCode.h"
#include "LumoFields.h"
#include "WindowMessages.h"

using namespace Qt::StringLiterals;

namespace
{

// wParam of the library's notifications (NexoSdk.h).
constexpr platform::WPARAM kTableChanged = 1;
constexpr platform::WPARAM kSearcherFailed = 2;

QString DeviceKey(const QString &mac, const QString &ip)
{
    return mac + u'\n' + ip;
}

} // namespace

FuhoSession::FuhoSession(DeviceSessionEvents &events)
    : events(events), adapters(LocalAdapters::FromSystem()), records(events)
{
    notifyContext.window = GetSafeHwnd();
    notifyTarget.post = &FuhoSession::PostNotification;
    notifyTarget.context = &notifyContext;
}

FuhoSession::~FuhoSession()
{
    Stop();
}

// Library's service thread: queues the message and returns.
void FuhoSession::PostNotification(NexoNotifyTarget *self, unsigned int message, uintptr_t wParam,
                                   intptr_t lParam)
{
    auto *context = static_cast<NotifyContext *>(self->context);
    const bool tableChange = wParam == kTableChanged;
    if (tableChange && context->tableChangeQueued.exchange(true))
        return;
    if (!platform::PostWindowMessage(context->window, message, wParam, lParam) && tableChange)
        context->tableChangeQueued = false;
}

bool FuhoSession::Start()
{
    searchHandle = NexoCreateObject(&notifyTarget, kWmSmartNotify);
    if (!searchHandle) {
        events.SessionProblem(u"smart: the search object cannot be created"_s);
        return false;
    }
    NexoStartService(searchHandle);
    NexoQuery(searchHandle);
    return true;
}

void FuhoSession::Stop()
{
    if (!searchHandle)
        return;
    CloseMessageQueue();
    records.Silence();
    // The last answers may not have been listed yet.
    WalkTable();
    NexoReleaseObject(searchHandle);
    searchHandle = nullptr;
}

void FuhoSession::Search()
{
    if (!searchHandle)
        return;
    foundDevices.Clear();
    records.Clear();
    tableRows.clear();
    tableHeldSlots = false;
    NexoClearDevice(searchHandle);
    NexoQuery(searchHandle);
}

void FuhoSession::SearchAgain()
{
    if (!searchHandle)
        return;
    NexoClearDevice(searchHandle);
    NexoQuery(searchHandle);
}

std::vector<DeviceRecord> FuhoSession::Records() const
{
    return records.Records();
}

platform::LRESULT FuhoSession::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                          platform::LPARAM lParam)
{
    if (message != kWmSmartNotify)
        return CWindow::WindowProc(message, wParam, lParam);
    if (wParam == kTableChanged) {
        notifyContext.tableChangeQueued = false;
        WalkTable();
        if (tableListed)
            tableListed();
    } else if (wParam == kSearcherFailed) {
        events.SessionProblem(
            u"smart: the searcher failed to start (another search may hold its ports)"_s);
    }
    return 0;
}

void FuhoSession::WalkTable()
{
    LumoDeviceRecord device{};
    device.size = NEXO_RECORD_SIZE;
    std::int32_t index = 0;
    std::int32_t found = NexoGetDeviceFirst(searchHandle, &index, &device);
    tableRows.clear();
    tableHeldSlots = found != 0;
    while (found) {
        if (device.inUse)
            TakeIn(device, index);
        found = NexoGetDeviceNext(searchHandle, &index, &device);
    }
}

void FuhoSession::TakeIn(const LumoDeviceRecord &device, std::int32_t index)
{
    const QString mac = FieldText(device.mac);
    const QString ip = FieldText(device.ip);
    const QString key = DeviceKey(mac, ip);
    const std::optional<std::size_t> known = foundDevices.IndexOf(mac, ip);
    if (known) {
        tableRows.push_back(*known);
        records.Answered(key, ToDeviceRecord(device, index));
        return;
    }
    tableRows.push_back(foundDevices.size());
    foundDevices.Remember(device);
    records.Found(key, ToDeviceRecord(device, index));
}

DeviceRecord FuhoSession::ToDeviceRecord(const LumoDeviceRecord &device, std::int32_t index) const
{
    DeviceRecord record;
    record.familyCode = kFuhoFamilyCode;
    record.identity = FieldText(device.mac);
    record.adapter =
        ReportedAdapter(adapters.ByLocalAddress(NexoGetDeviceAdapter(searchHandle, index)));
    record.Set(RecordKey::kName, FieldText(device.name));
    record.Set(RecordKey::kIp, FieldText(device.ip));
    record.SetNumber(RecordKey::kHttpPort, device.httpPort);
    record.Set(RecordKey::kMac, record.identity);
    record.Set(RecordKey::kNetmask, FieldText(device.netmask));
    record.Set(RecordKey::kGateway, FieldText(device.gateway));
    record.SetNumber(RecordKey::kRtspPort, device.rtspPort);
    record.Set(RecordKey::kDns1, FieldText(device.dns1));
    record.Set(RecordKey::kDns2, FieldText(device.dns2));
    record.Set(FuhoKey::kTypeTag, FieldText(device.typeTag));
    record.SetNumber(FuhoKey::kKind, device.kind);
    record.SetNumber(FuhoKey::kValue510, device.value510);
    record.raw = device;
    return record;
}
