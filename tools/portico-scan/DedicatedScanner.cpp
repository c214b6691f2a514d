#include "DedicatedScanner.h"

#include "AnsiCodePage.h"
#include "CSearchChannels.h"
#include "HxwsMulticastSearch.h"
#include "WindowMessages.h"

#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace
{

// Takes the width from the array type, so that each call passes the true size of its field.
template <std::size_t Width> QString FieldToUnicode(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

} // namespace

DedicatedScanner::DedicatedScanner(std::vector<quint32> sendFrom) : sendFrom(std::move(sendFrom)) {}

DedicatedScanner::~DedicatedScanner()
{
    Stop();
}

bool DedicatedScanner::Start(const Report &report)
{
    CSearchChannels *channels = CSearchChannels::GetInstance();
    if (OpenMulticastSearch(channels) != 0) {
        report(u"the multicast endpoint cannot be opened"_s);
        return false;
    }
    endpoint = static_cast<SearchLibHandle>(channels->multicastHandle);
    if (!sendFrom.empty()) {
        char addressSlots[kHxwsAddressBufferSize];
        std::memset(addressSlots, 0, sizeof addressSlots);
        int count = 0;
        FillAddressSlots(sendFrom.data(), sendFrom.size(), addressSlots, &count);
        SearchLibSetLocalAddresses(endpoint, addressSlots, count);
    }
    // As on the page: a registration that returns 0 asks for one extra search
    // at once, against the loss of a multicast datagram.
    if (SearchLibSetCallback(endpoint, &DedicatedScanner::OnReply, GetSafeHwnd()) == 0)
        SearchLibSearch(endpoint);
    if (SearchLibSearch(endpoint) < 0)
        report(u"the search could not be sent"_s);
    return true;
}

// The queue is closed first, so that a callback waiting for this window is
// released and the close never waits for it.
void DedicatedScanner::Stop()
{
    // A null endpoint means not opened or already closed, so the destructor may call Stop again.
    if (!endpoint)
        return;
    CloseMessageQueue();
    SearchLibClose(endpoint);
    endpoint = nullptr;
    // The channels object outlives this scanner and would otherwise keep a closed handle.
    CSearchChannels::GetInstance()->multicastHandle = nullptr;
}

int SEARCHLIB_CALL DedicatedScanner::OnReply(SearchLibHandle, unsigned int sourceAddress,
                                             const void *record, void *context)
{
    // The send returns only after WindowProc has handled the message, so the record can travel as
    // a bare pointer.
    platform::SendWindowMessage(static_cast<platform::HWND>(context), platform::kWmHxwsDeviceFound,
                                reinterpret_cast<platform::WPARAM>(record),
                                static_cast<platform::LPARAM>(sourceAddress));
    return 0;
}

platform::LRESULT DedicatedScanner::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                               platform::LPARAM lParam)
{
    if (message != platform::kWmHxwsDeviceFound || wParam == 0)
        return CWindow::WindowProc(message, wParam, lParam);
    const auto &record = *reinterpret_cast<const HxwsDeviceInfo *>(wParam);
    // The key is the address of the stored element, not of the library's record, because Records
    // looks it up that way. Stored elements must therefore keep their place in memory.
    if (const std::optional<std::size_t> position = foundDevices.InsertDevice(record))
        sources.insert(&foundDevices[*position], static_cast<quint32>(lParam));
    return 0;
}

std::vector<DeviceRecord> DedicatedScanner::Records(const ScanAdapters &adapters) const
{
    std::vector<DeviceRecord> records;
    records.reserve(foundDevices.size());
    for (const HxwsDeviceInfo &device : foundDevices) {
        DeviceRecord record;
        record.identity = FieldToUnicode(device.deviceKey);
        record.adapter = ReportedAdapter(adapters.BySubnet(sources.value(&device)));
        record.Set(RecordKey::kName, FieldToUnicode(device.name));
        record.Set(RecordKey::kIp, FieldToUnicode(device.ip));
        // The port is text in the record: it is reported as the device sent it.
        record.Set(RecordKey::kHttpPort, FieldToUnicode(device.httpPort));
        record.Set(RecordKey::kMac, FieldToUnicode(device.mac));
        record.Set(RecordKey::kNetmask, FieldToUnicode(device.netmask));
        record.Set(RecordKey::kGateway, FieldToUnicode(device.gateway));
        record.Set(u"deviceKey"_s, record.identity);
        records.push_back(std::move(record));
    }
    return records;
}
