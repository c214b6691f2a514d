#include "HxwsSession.h"

#include "AnsiCodePage.h"
#include "CSearchChannels.h"
#include "HxwsDeviceRecord.h"
#include "HxwsMulticastSearch.h"
#include "WindowMessages.h"

#include <cstring>
#include <string_view>

using namespace Qt::StringLiterals;

namespace
{

template <std::size_t Width> QString FieldToUnicode(const char (&field)[Width])
{
    return platform::AnsiToUnicode(field, Width);
}

// The ip as the model orders it: its bytes up to the terminator.
std::string_view IpBytes(const HxwsDeviceInfo &device)
{
    return {device.ip, strnlen(device.ip, sizeof device.ip)};
}

} // namespace

HxwsSession::HxwsSession(const QStringList &interfaces, DeviceSessionEvents &events)
    : events(events), adapters(LocalAdapters::FromSystem()),
      sendFrom(adapters.AddressesOf(interfaces))
{
}

HxwsSession::~HxwsSession()
{
    Stop();
}

bool HxwsSession::Start()
{
    CSearchChannels *channels = CSearchChannels::GetInstance();
    if (OpenMulticastSearch(channels) != 0) {
        events.SessionProblem(u"dedicated: the multicast endpoint cannot be opened"_s);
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
    if (SearchLibSetCallback(endpoint, &HxwsSession::OnReply, GetSafeHwnd()) == 0)
        SearchLibSearch(endpoint);
    SendSearch();
    return true;
}

void HxwsSession::Stop()
{
    if (!endpoint)
        return;
    CloseMessageQueue();
    SearchLibClose(endpoint);
    endpoint = nullptr;
    CSearchChannels::GetInstance()->multicastHandle = nullptr;
}

void HxwsSession::Search()
{
    foundDevices.Clear();
    arrivals.clear();
    SendSearch();
}

void HxwsSession::SearchAgain()
{
    SendSearch();
}

void HxwsSession::SendSearch()
{
    if (endpoint && SearchLibSearch(endpoint) < 0)
        events.SessionProblem(u"dedicated: the search could not be sent"_s);
}

std::vector<DeviceRecord> HxwsSession::Records() const
{
    std::vector<DeviceRecord> records;
    records.reserve(foundDevices.size());
    for (const HxwsDeviceInfo &device : foundDevices)
        records.push_back(ToDeviceRecord(arrivals.value(&device)));
    return records;
}

int SEARCHLIB_CALL HxwsSession::OnReply(SearchLibHandle, unsigned int sourceAddress,
                                        const void *record, void *context)
{
    platform::SendWindowMessage(static_cast<platform::HWND>(context), kWmHxwsDeviceFound,
                                reinterpret_cast<platform::WPARAM>(record),
                                static_cast<platform::LPARAM>(sourceAddress));
    return 0;
}

platform::LRESULT HxwsSession::WindowProc(platform::UINT message, platform::WPARAM wParam,
                                          platform::LPARAM lParam)
{
    if (message != kWmHxwsDeviceFound || wParam == 0)
        return CWindow::WindowProc(message, wParam, lParam);
    TakeIn(*reinterpret_cast<const HxwsDeviceInfo *>(wParam), static_cast<quint32>(lParam));
    return 0;
}

void HxwsSession::TakeIn(const HxwsDeviceInfo &reply, quint32 source)
{
    if (replyWatch)
        replyWatch(reply);
    const std::optional<std::size_t> position = foundDevices.InsertDevice(reply);
    if (!position) {
        Repeated(reply, source);
        return;
    }
    const Arrival &arrival =
        *arrivals.insert(&foundDevices[*position], Arrival{foundDevices[*position], source});
    foundPlace = *position;
    events.DeviceFound(ToDeviceRecord(arrival));
}

// A reply the model dropped as a repeat: a change when it differs from the
// latest reply of the stored device with its mac and ip.
void HxwsSession::Repeated(const HxwsDeviceInfo &reply, quint32 source)
{
    const HxwsDeviceInfo *stored =
        foundDevices.FindDevice(FieldToUnicode(reply.mac), FieldToUnicode(reply.ip));
    const auto known = stored ? arrivals.find(stored) : arrivals.end();
    if (known == arrivals.end())
        return;
    const Arrival arrival{reply, source};
    DeviceRecord record = ToDeviceRecord(arrival);
    const DeviceRecord listed = ToDeviceRecord(*known);
    if (record.values == listed.values && record.adapter == listed.adapter)
        return;
    *known = arrival;
    if (const std::optional<std::size_t> position = PositionOf(stored))
        events.DeviceChanged(static_cast<int>(*position), record);
}

std::optional<std::size_t> HxwsSession::PositionOf(const HxwsDeviceInfo *stored) const
{
    const std::string_view ip = IpBytes(*stored);
    std::size_t low = 0;
    std::size_t high = foundDevices.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (IpBytes(foundDevices[middle]) < ip)
            low = middle + 1;
        else
            high = middle;
    }
    for (std::size_t at = low; at < foundDevices.size() && IpBytes(foundDevices[at]) == ip; ++at) {
        if (&foundDevices[at] == stored)
            return at;
    }
    return std::nullopt;
}

DeviceRecord HxwsSession::ToDeviceRecord(const Arrival &arrival) const
{
    return HxwsDeviceRecord(arrival.latest, ReportedAdapter(adapters.BySubnet(arrival.source)));
}
