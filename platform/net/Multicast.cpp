/*
 * Recognises IPv4 multicast addresses and sets the socket options that control how a UDP socket
 * sends to and joins multicast groups. Each setter builds a value in the form the platform
 * expects, passes it to setsockopt and returns whether the system took it. Addresses arrive in
 * host order and are swapped to network order here.
 */
#include "net/Multicast.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace portico::net
{

namespace
{

constexpr Ipv4Address kMulticastMask = 0xF0000000u;
constexpr Ipv4Address kMulticastPrefix = 0xE0000000u;
constexpr int kMaxHops = 255;

template <typename Value> bool SetIpOption(UdpSocket &socket, int option, const Value &value)
{
    // The system is told the size of Value, so the caller's choice of type decides the option's
    // width.
    return ::setsockopt(socket.Native(), IPPROTO_IP, option, reinterpret_cast<const char *>(&value),
                        sizeof value) == 0;
}

} // namespace

bool IsMulticastAddress(Ipv4Address address)
{
    return (address & kMulticastMask) == kMulticastPrefix;
}

bool SetMulticastInterface(UdpSocket &socket, Ipv4Address local)
{
    in_addr address{};
    address.s_addr = htonl(local);
    return SetIpOption(socket, IP_MULTICAST_IF, address);
}

bool SetReuseAddress(UdpSocket &socket, bool enabled)
{
    const int value = enabled ? 1 : 0;
    return ::setsockopt(socket.Native(), SOL_SOCKET, SO_REUSEADDR,
                        reinterpret_cast<const char *>(&value), sizeof value) == 0;
}

bool SetMulticastHops(UdpSocket &socket, int hops)
{
    // Checked before the narrowing below, where 256 would turn into 0 as an unsigned char.
    if (hops < 1 || hops > kMaxHops)
        return false;
#ifdef _WIN32
    const DWORD value = static_cast<DWORD>(hops);
#else
    const unsigned char value = static_cast<unsigned char>(hops);
#endif
    return SetIpOption(socket, IP_MULTICAST_TTL, value);
}

bool SetMulticastLoopback(UdpSocket &socket, bool enabled)
{
#ifdef _WIN32
    const DWORD value = enabled ? 1 : 0;
#else
    const unsigned char value = enabled ? 1 : 0;
#endif
    return SetIpOption(socket, IP_MULTICAST_LOOP, value);
}

bool JoinMulticastGroup(UdpSocket &socket, Ipv4Address group, Ipv4Address local)
{
    ip_mreq request{};
    request.imr_multiaddr.s_addr = htonl(group);
    request.imr_interface.s_addr = htonl(local);
    return SetIpOption(socket, IP_ADD_MEMBERSHIP, request);
}

} // namespace portico::net
