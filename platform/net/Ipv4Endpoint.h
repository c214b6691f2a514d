#pragma once

#include <cstdint>

namespace portico::net
{

// An IPv4 address in host order: a.b.c.d is (a << 24) | (b << 16) | (c << 8) | d.
using Ipv4Address = std::uint32_t;

inline constexpr Ipv4Address kAnyAddress = 0;
inline constexpr Ipv4Address kLimitedBroadcast = 0xFFFFFFFFu;
inline constexpr Ipv4Address kLoopbackAddress = 0x7F000001u;

struct Ipv4Endpoint {
    Ipv4Address address = kAnyAddress;
    std::uint16_t port = 0;

    friend bool operator==(const Ipv4Endpoint &, const Ipv4Endpoint &) = default;
};

} // namespace portico::net
