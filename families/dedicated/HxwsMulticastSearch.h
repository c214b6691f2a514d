// Opening the dedicated family's multicast endpoint and the callback through
// which the library's replies reach the dedicated page.
#pragma once

#include "SearchLib.h"
#include "WindowMessages.h"
#include "net/Ipv4Endpoint.h"

#include <cstddef>

// Sent from the library's callback; wParam is the library's HxwsDeviceInfo.
inline constexpr platform::UINT kWmHxwsDeviceFound = platform::kWmUser + 1001;

class CSearchChannels;

inline constexpr const char *kHxwsGroup = "239.255.255.250";
inline constexpr int kHxwsPort = 8002;
inline constexpr int kHxwsHopLimit = 4;
inline constexpr std::size_t kHxwsAddressSlots = SEARCHLIB_ADDRESS_SLOTS;
inline constexpr std::size_t kHxwsAddressSlotSize = SEARCHLIB_ADDRESS_SLOT_SIZE;
inline constexpr std::size_t kHxwsAddressBufferSize = kHxwsAddressSlots * kHxwsAddressSlotSize;

// Opens the endpoint, stores its handle as the channels' multicastHandle and
// hands over this host's addresses (even none). Returns 0, or -1 when the
// endpoint cannot be opened. Window thread.
int OpenMulticastSearch(CSearchChannels *channels);

// Fills the 160-byte buffer (zero-filled by the caller) with this host's IPv4
// addresses as dotted text, one per 16-byte slot, adding each to *count: the
// first address of every adapter, loopback left out, at most 10 (the rest are
// dropped).
void ListLocalAddresses(char *buffer, int *count);

// The slot writer of ListLocalAddresses, for a given list of addresses.
void FillAddressSlots(const portico::net::Ipv4Address *addresses, std::size_t available,
                      char *buffer, int *count);

// The reply callback: sends kWmHxwsDeviceFound (wParam the library's
// record, lParam 0) to the dedicated page and waits until the window thread
// has handled it, so the record is copied before the library reuses it.
// Returns 0. Library thread.
//
// `context` is the page's window handle (platform::HWND, from GetSafeHwnd),
// not the page object: a callback that was already running when the page
// closed the endpoint may still be on its way while the page is destroyed,
// and a handle, unlike the object, stays safe to send to (the send returns 0
// at once once the window is gone).
int SEARCHLIB_CALL HxwsSearchCallback(SearchLibHandle endpoint, unsigned int sourceAddress,
                                      const void *record, void *context);
