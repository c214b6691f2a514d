// Sends an MPEG4 request: one datagram from the broadcast socket that
// CSearchChannels holds to 255.255.255.255, UDP port 10000. Window thread
// only, like every other use of that socket.
//
// That socket is not bound, so its broadcast leaves only by the adapter of
// the default route. A search also goes out from each adapter on its own
// (BroadcastFromAdapters) and, for devices behind a router, by unicast to
// given addresses (QueryAddress). Devices answer to UDP port 9999 of the
// sender's address, where the receiver listens on every address.
#pragma once

#include "net/Ipv4Endpoint.h"

class CSearchChannels;

// True when the whole datagram was handed to the network. Callers pass the
// text length without any terminating zero; a null channel set or text, or a
// negative count, sends nothing.
bool BroadcastQuery(CSearchChannels *channels, const char *data, int length);

// From a socket bound to each IPv4 adapter, opened for this send and closed
// after it: the datagram to 255.255.255.255 (which then leaves by that
// adapter) and to the adapter's directed broadcast, both UDP port 10000.
// Returns how many datagrams were handed to the network.
int BroadcastFromAdapters(const char *data, int length);

// The datagram by unicast to `address`, UDP port 10000, from the channels'
// broadcast socket. False for a null channel set or text, a negative count,
// or a failed send.
bool QueryAddress(CSearchChannels *channels, const char *data, int length,
                  portico::net::Ipv4Address address);
