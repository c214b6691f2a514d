#include "HxwsMulticastSearch.h"

#include "CSearchChannels.h"
#include "CWindow.h"
#include "WindowMessages.h"
#include "net/AdapterAddresses.h"
#include "net/Ipv4Text.h"

#include <algorithm>
#include <cstring>

int OpenMulticastSearch(CSearchChannels *channels)
{
    char addresses[kHxwsAddressBufferSize];
    std::memset(addresses, 0, sizeof addresses);
    int count = 0;
    SearchLibHandle handle = nullptr;
    // The handle is tested as well as the result, so success without a handle also returns -1 and
    // leaves multicastHandle as it was.
    if (SearchLibOpen(kHxwsGroup, kHxwsPort, kHxwsHopLimit, &handle) != 0 || !handle)
        return -1;
    channels->multicastHandle = handle;
    ListLocalAddresses(addresses, &count);
    SearchLibSetLocalAddresses(handle, addresses, count);
    return 0;
}

void ListLocalAddresses(char *buffer, int *count)
{
    portico::net::Ipv4Address addresses[kHxwsAddressSlots];
    const std::size_t found = portico::net::ListAdapterAddresses(addresses, kHxwsAddressSlots);
    FillAddressSlots(addresses, found, buffer, count);
}

void FillAddressSlots(const portico::net::Ipv4Address *addresses, std::size_t available,
                      char *buffer, int *count)
{
    // The count is both limit and write position, so addresses are appended to those already
    // there: with a count of 2 the next one starts at byte 32.
    for (std::size_t i = 0; i < available && *count < int(kHxwsAddressSlots); ++i) {
        char *slot = buffer + std::size_t(*count) * kHxwsAddressSlotSize;
        portico::net::FormatDottedQuad(addresses[i], slot);
        ++*count;
    }
}

int SEARCHLIB_CALL HxwsSearchCallback(SearchLibHandle, unsigned int, const void *record,
                                      void *context)
{
    platform::SendWindowMessage(static_cast<platform::HWND>(context), kWmHxwsDeviceFound,
                                reinterpret_cast<platform::WPARAM>(record), 0);
    return 0;
}
