#include "SmartScanner.h"

#include "LumoFields.h"
#include "NexoDeviceAdapter.h"
#include "WindowMessages.h"

using namespace Qt::StringLiterals;

namespace
{

// wParam of the library's notifications (NexoSdk.h).
constexpr platform::WPARAM kTableChanged = 1;
// Failures are not merged as table changes are: each one is posted.
constexpr platform::WPARAM kSearcherFailed = 2;

} // namespace

SmartScanner::SmartScanner()
{
    // The library is later given the address of notifyTarget, which points on to notifyContext.
    // Both are members, so they live until after the destructor has called Stop.
    notifyContext.window = GetSafeHwnd();
    notifyTarget.post = &SmartScanner::PostNotification;
    notifyTarget.context = &notifyContext;
}

SmartScanner::~SmartScanner()
{
    Stop();
}

// Library's service thread: queues the message and returns.
void SmartScanner::PostNotification(NexoNotifyTarget *self, unsigned int message, uintptr_t wParam,
                                    intptr_t lParam)
{
    auto *context = static_cast<NotifyContext *>(self->context);
    const bool tableChange = wParam == kTableChanged;
    // exchange returns the earlier value: the first change finds false and posts, later ones find
    // true and return, because the walk still to come will see their rows as well.
    if (tableChange && context->tableChangeQueued.exchange(true))
        return;
    // If the post fails no message will arrive to clear the flag, so it is cleared here; otherwise
    // every later change would be swallowed.
    if (!platform::PostWindowMessage(context->window, message, wParam, lParam) && tableChange)
        context->tableChangeQueued = false;
}

bool SmartScanner::Start(const Report &problemReport)
{
    report = problemReport;
    searchHandle = NexoCreateObject(&notifyTarget, platform::kWmSmartNotify);
    if (!searchHandle) {
        report(u"the search object cannot be created"_s);
        return false;
    }
    NexoStartService(searchHandle);
    NexoQuery(searchHandle);
    return true;
}

void SmartScanner::Stop()
{
    // Makes a second call harmless: ScanRun stops the scanner and the destructor calls Stop again.
    if (!searchHandle)
        return;
    CloseMessageQueue();
    // The last answers may not have been listed yet.
    WalkTable();
    // The walk above reads through the handle, so the release has to follow it.
    NexoReleaseObject(searchHandle);
    searchHandle = nullptr;
}

platform::LRESULT SmartScanner::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                           platform::LPARAM lParam)
{
    if (message != platform::kWmSmartNotify)
        return CWindow::WindowProc(message, wParam, lParam);
    if (wParam == kTableChanged) {
        notifyContext.tableChangeQueued = false;
        WalkTable();
    } else if (wParam == kSearcherFailed) {
        report(u"the searcher failed to start (another search may hold its ports)"_s);
    }
    return 0;
}

void SmartScanner::WalkTable()
{
    LumoDeviceRecord record{};
    record.size = NEXO_RECORD_SIZE;
    std::int32_t index = 0;
    std::int32_t found = NexoGetDeviceFirst(searchHandle, &index, &record);
    while (found) {
        // The adapter is looked up now, while the handle and the row index are valid; after Stop
        // the handle is null. It is stored only for a record that Remember accepts.
        if (record.inUse && foundDevices.Remember(record))
            arrivals.insert({FieldText(record.mac), FieldText(record.ip)},
                            nexo::DeviceAdapter(searchHandle, index));
        found = NexoGetDeviceNext(searchHandle, &index, &record);
    }
}

std::vector<DeviceRecord> SmartScanner::Records(const ScanAdapters &adapters) const
{
    std::vector<DeviceRecord> records;
    records.reserve(foundDevices.size());
    for (const LumoDeviceRecord &device : foundDevices) {
        const QString mac = FieldText(device.mac);
        const QString ip = FieldText(device.ip);
        DeviceRecord record;
        record.identity = mac;
        record.adapter = ReportedAdapter(adapters.ByLocalAddress(arrivals.value({mac, ip})));
        record.Set(RecordKey::kName, FieldText(device.name));
        record.Set(RecordKey::kIp, ip);
        record.SetNumber(RecordKey::kHttpPort, device.httpPort);
        record.Set(RecordKey::kMac, mac);
        record.Set(RecordKey::kNetmask, FieldText(device.netmask));
        record.Set(RecordKey::kGateway, FieldText(device.gateway));
        record.SetNumber(RecordKey::kRtspPort, device.rtspPort);
        record.Set(RecordKey::kDns1, FieldText(device.dns1));
        record.Set(RecordKey::kDns2, FieldText(device.dns2));
        record.Set(u"typeTag"_s, FieldText(device.typeTag));
        record.SetNumber(u"kind"_s, device.kind);
        record.SetNumber(u"value510"_s, device.value510);
        records.push_back(std::move(record));
    }
    return records;
}
