// The sockets from which the SDK reaches the devices: one per local adapter
// address, bound to it, so that each adapter's segment gets its own copy of
// a broadcast, or one by the default route when no adapter has an address.
#pragma once

#include "net/UdpSocket.h"

#include <cstddef>
#include <vector>

namespace dhnetsdk
{

// Broadcast-enabled sockets bound to each adapter's address (ephemeral port);
// empty when not even the default-route socket can be opened.
std::vector<portico::net::UdpSocket> OpenAdapterSockets();

// Broadcasts the datagram to the devices' port from every socket; returns how
// many sockets it left from.
int SendToDevices(std::vector<portico::net::UdpSocket> &sockets, const unsigned char *datagram,
                  std::size_t length);

} // namespace dhnetsdk
