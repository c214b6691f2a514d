// The sockets from which the SDK reaches the devices: one per local adapter
// address, bound to it, so that each adapter's segment gets its own copy of
// a broadcast, or one by the default route when no adapter has an address.
#pragma once

#include "net/UdpSocket.h"

#include <cstddef>
#include <memory>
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

// A search socket and the adapter address it is bound to (the any address for
// the default-route socket). Shared, so that a socket dropped from the list
// while another thread still waits on it stays open until that thread lets go.
struct AdapterSocket {
    portico::net::Ipv4Address local = portico::net::kAnyAddress;
    portico::net::UdpSocket socket;
};
using AdapterSockets = std::vector<std::shared_ptr<AdapterSocket>>;

// The search sockets for the adapters listed now: each socket of `current`
// whose adapter address is still listed, as it is, and a new socket for each
// address that is not yet bound. The sockets of addresses that went are left
// out. The default-route socket stands in only while no adapter socket can be
// opened. New sockets ask for the discovery receive buffer.
AdapterSockets RefreshAdapterSockets(const AdapterSockets &current);

} // namespace dhnetsdk
