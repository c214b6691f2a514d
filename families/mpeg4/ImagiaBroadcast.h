// Sends an MPEG4 request: one datagram from the broadcast socket that
// CSearchChannels holds to 255.255.255.255, UDP port 10000. Window thread
// only, like every other use of that socket.
#pragma once

class CSearchChannels;

// True when the whole datagram was handed to the network. Callers pass the
// text length without any terminating zero; a null channel set or text, or a
// negative count, sends nothing.
bool BroadcastQuery(CSearchChannels *channels, const char *data, int length);
