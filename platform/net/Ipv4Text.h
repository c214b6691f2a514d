#pragma once

#include "net/Ipv4Endpoint.h"

#include <cstddef>
#include <string_view>

namespace portico::net
{

// Reads dotted-quad text "a.b.c.d" (four decimal numbers 0..255). Returns
// false, leaving *address alone, for anything else.
bool ParseDottedQuad(std::string_view text, Ipv4Address *address);

inline constexpr std::size_t kDottedQuadCapacity = 16; // "255.255.255.255" and NUL

// Writes "a.b.c.d" NUL-terminated into out (at least kDottedQuadCapacity bytes).
void FormatDottedQuad(Ipv4Address address, char *out);

} // namespace portico::net
