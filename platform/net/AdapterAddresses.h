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

} // namespace portico::net
