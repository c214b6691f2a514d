#pragma once

#include "net/UdpSocket.h"

// The process-wide pair of network handles through which the MPEG4 family sends its
// broadcast queries and the dedicated family reaches its multicast endpoint. The list pages
// create it and fill the fields (on the window thread); the application only frees it at
// shut-down. It does not own the handles: freeing it closes neither.
class CSearchChannels
{
public:
    static constexpr portico::net::NativeSocket kInvalidSocket = portico::net::kInvalidSocket;

    static CSearchChannels *GetInstance();
    static void ReleaseInstance();

    void *multicastHandle = nullptr;
    portico::net::NativeSocket broadcastSocket = kInvalidSocket;

    CSearchChannels(const CSearchChannels &) = delete;
    CSearchChannels &operator=(const CSearchChannels &) = delete;

private:
    CSearchChannels() = default;
    ~CSearchChannels() = default;

    static CSearchChannels *instance;
};
