#include "net/AdapterAddresses.h"

#ifdef _WIN32
#include "net/Ipv4Text.h"

#include <cstring>
// winsock2.h must come before every header that includes windows.h.
#include <winsock2.h>

#include <iphlpapi.h>
#else
#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

namespace portico::net
{

namespace
{

// A /31 holds two hosts and no broadcast address.
constexpr Ipv4Address kPointToPointMask = 0xFFFFFFFEu;

} // namespace

Ipv4Address AdapterNetwork::DirectedBroadcast() const
{
    if (netmask >= kPointToPointMask)
        return address;
    return address | ~netmask;
}

#ifdef _WIN32

namespace
{

// The adapter list is read into a fixed buffer; a list that does not fit
// counts as a failed query.
constexpr ULONG kAdapterBufferSize = 4096;

} // namespace

std::size_t ListAdapterAddresses(Ipv4Address *addresses, std::size_t capacity)
{
    // The structures are read in place, so the byte buffer needs their alignment, and the Next
    // links stay valid only while it exists.
    alignas(IP_ADAPTER_INFO) unsigned char buffer[kAdapterBufferSize];
    ULONG size = kAdapterBufferSize;
    auto *adapter = reinterpret_cast<IP_ADAPTER_INFO *>(buffer);
    if (GetAdaptersInfo(adapter, &size) != ERROR_SUCCESS)
        return 0;
    std::size_t found = 0;
    for (; adapter && found < capacity; adapter = adapter->Next) {
        const char *text = adapter->IpAddressList.IpAddress.String;
        Ipv4Address address = 0;
        if (ParseDottedQuad({text, strnlen(text, sizeof adapter->IpAddressList.IpAddress.String)},
                            &address) &&
            address != kAnyAddress)
            addresses[found++] = address;
    }
    return found;
}

std::size_t ListAdapterNetworks(AdapterNetwork *networks, std::size_t capacity)
{
    alignas(IP_ADAPTER_INFO) unsigned char buffer[kAdapterBufferSize];
    ULONG size = kAdapterBufferSize;
    auto *adapter = reinterpret_cast<IP_ADAPTER_INFO *>(buffer);
    if (GetAdaptersInfo(adapter, &size) != ERROR_SUCCESS)
        return 0;
    std::size_t found = 0;
    for (; adapter && found < capacity; adapter = adapter->Next) {
        const IP_ADDR_STRING &entry = adapter->IpAddressList;
        AdapterNetwork network;
        // The mask must parse as well, so an adapter with an unreadable mask is missing here
        // though ListAdapterAddresses lists it.
        if (ParseDottedQuad({entry.IpAddress.String,
                             strnlen(entry.IpAddress.String, sizeof entry.IpAddress.String)},
                            &network.address) &&
            network.address != kAnyAddress &&
            ParseDottedQuad(
                {entry.IpMask.String, strnlen(entry.IpMask.String, sizeof entry.IpMask.String)},
                &network.netmask))
            networks[found++] = network;
    }
    return found;
}

#else

namespace
{

bool IsIpv4(const ifaddrs *entry)
{
    // getifaddrs may give entries without an address, so the pointer is tested first.
    return entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET;
}

// True when an earlier IPv4 entry belongs to the same adapter, so that only
// the adapter's first address counts.
bool AdapterSeenBefore(const ifaddrs *list, const ifaddrs *entry)
{
    // Needs an entry of this list, as the loop ends only on reaching it. If eth0 has two IPv4
    // addresses, the second finds the first here.
    for (const ifaddrs *earlier = list; earlier != entry; earlier = earlier->ifa_next) {
        if (IsIpv4(earlier) && std::strcmp(earlier->ifa_name, entry->ifa_name) == 0)
            return true;
    }
    return false;
}

} // namespace

std::size_t ListAdapterAddresses(Ipv4Address *addresses, std::size_t capacity)
{
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return 0;
    std::size_t found = 0;
    for (const ifaddrs *entry = list; entry && found < capacity; entry = entry->ifa_next) {
        if (!IsIpv4(entry) || (entry->ifa_flags & IFF_LOOPBACK) || AdapterSeenBefore(list, entry))
            continue;
        const auto *inet = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
        const Ipv4Address address = ntohl(inet->sin_addr.s_addr);
        if (address != kAnyAddress)
            addresses[found++] = address;
    }
    ::freeifaddrs(list);
    return found;
}

std::size_t ListAdapterNetworks(AdapterNetwork *networks, std::size_t capacity)
{
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return 0;
    std::size_t found = 0;
    for (const ifaddrs *entry = list; entry && found < capacity; entry = entry->ifa_next) {
        if (!IsIpv4(entry) || (entry->ifa_flags & IFF_LOOPBACK) || AdapterSeenBefore(list, entry))
            continue;
        AdapterNetwork network;
        network.address =
            ntohl(reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr.s_addr);
        // Without an IPv4 netmask the adapter is still listed and netmask keeps its initial value.
        if (entry->ifa_netmask && entry->ifa_netmask->sa_family == AF_INET)
            network.netmask =
                ntohl(reinterpret_cast<const sockaddr_in *>(entry->ifa_netmask)->sin_addr.s_addr);
        if (network.address != kAnyAddress)
            networks[found++] = network;
    }
    ::freeifaddrs(list);
    return found;
}

#endif

} // namespace portico::net
