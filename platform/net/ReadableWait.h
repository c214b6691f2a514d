#pragma once

#include "net/UdpSocket.h"

#include <cstddef>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace portico::net
{

// A set of up to kMaxSockets sockets and one wait until any of them is
// readable. Holds no memory beyond itself, so it can live on a thread's stack.
class ReadableWait
{
public:
    static constexpr std::size_t kMaxSockets = 64;

    // Adds a valid socket; false when the socket is invalid or the set is full.
    bool Add(const UdpSocket &socket);
    void Clear();
    std::size_t Count() const { return count; }

    // Waits at most timeoutMs. Returns the number of readable sockets, 0 on
    // timeout, -1 on error. With no socket in the set it just waits.
    int Wait(int timeoutMs);

    bool IsReadable(const UdpSocket &socket) const;

private:
    std::size_t count = 0;
#ifdef _WIN32
    NativeSocket members[kMaxSockets] = {};
    fd_set readable = {};
#else
    pollfd entries[kMaxSockets] = {};
#endif
};

} // namespace portico::net
