#pragma once

#include "net/Ipv4Endpoint.h"
#include "net/UdpSocket.h"

namespace portico::net
{

// 224.0.0.0 to 239.255.255.255.
bool IsMulticastAddress(Ipv4Address address);

// Multicast sent through `socket` leaves by the adapter that owns `local`
// (IP_MULTICAST_IF), instead of the one the routing table picks.
bool SetMulticastInterface(UdpSocket &socket, Ipv4Address local);

// How many router hops multicast sent through `socket` may cross (1 to 255).
bool SetMulticastHops(UdpSocket &socket, int hops);

// Whether multicast sent through `socket` is also delivered to this host's
// own members of the group.
bool SetMulticastLoopback(UdpSocket &socket, bool enabled);

// Lets other sockets of this host bind the same port as `socket` (SO_REUSEADDR), as every
// listener on a well-known multicast port must; call it before Bind.
bool SetReuseAddress(UdpSocket &socket, bool enabled);

// Joins `group` on the adapter that owns `local` (kAnyAddress: the system's
// choice), so that the socket receives datagrams sent to the group.
bool JoinMulticastGroup(UdpSocket &socket, Ipv4Address group, Ipv4Address local);

} // namespace portico::net
