// The answers the MPEG4 receiver has taken in since the page last sent a
// search. A search leaves from several sockets (the shared broadcast socket
// and one per adapter, each to the limited and the directed broadcast), so a
// device on a segment that several of them reach answers the same search
// more than once. A second copy of the same bytes from the same sender says
// nothing new: the receiver drops it without the pause that bounds the rate
// at which answers are taken in, so a search of 512 devices takes as long
// as it did with one socket. Receiver thread only.
#pragma once

#include "net/Ipv4Endpoint.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

class ImagiaRepeatFilter
{
public:
    // True when these bytes came from this sender since the last Forget;
    // otherwise remembers them and returns false.
    bool IsRepeat(portico::net::Ipv4Endpoint source, std::string_view datagram);
    // A new search: every answer counts again.
    void Forget();

    // Beyond this many different answers in one search the oldest are no
    // longer told apart: the filter starts afresh, and a copy may pass again.
    static constexpr std::size_t kMaxRemembered = 8192;

private:
    std::unordered_set<std::string> seen;
};
