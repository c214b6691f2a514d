#pragma once

#include "net/Ipv4Endpoint.h"

#include <cstddef>

namespace portico::net
{

// Fills addresses with the first IPv4 address of each network adapter, in the
// order the system lists the adapters, leaving out loopback adapters and
// adapters without an address (0.0.0.0). Stops after capacity addresses.
// Returns how many were written; 0 when the system's list cannot be read.
std::size_t ListAdapterAddresses(Ipv4Address *addresses, std::size_t capacity);

// An adapter's first IPv4 address with its netmask.
struct AdapterNetwork {
    Ipv4Address address = kAnyAddress;
    Ipv4Address netmask = kAnyAddress;

    // The adapter's directed broadcast (address | ~netmask); the address
    // itself for a /31 or /32, which have none.
    Ipv4Address DirectedBroadcast() const;
};

// The adapters of ListAdapterAddresses, in the same order, each with its netmask.
std::size_t ListAdapterNetworks(AdapterNetwork *networks, std::size_t capacity);

} // namespace portico::net
