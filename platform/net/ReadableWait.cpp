/*
 * Waits for input on a group of sockets, through select() on Windows and poll() elsewhere. A round
 * runs Clear, Add for each socket, Wait, then IsReadable for each socket, which reads the results
 * the last Wait left in the object. Only native handles are kept, so the sockets must stay open
 * through the round.
 */
#include "net/ReadableWait.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace portico::net
{

void ReadableWait::Clear()
{
    count = 0;
}

#ifdef _WIN32

bool ReadableWait::Add(const UdpSocket &socket)
{
    if (!socket.IsValid() || count == kMaxSockets)
        return false;
    members[count++] = socket.Native();
    return true;
}

int ReadableWait::Wait(int timeoutMs)
{
    FD_ZERO(&readable);
    if (count == 0) {
        // select() refuses empty sets on Windows.
        Sleep(static_cast<DWORD>(timeoutMs));
        return 0;
    }
    // select() leaves only the ready sockets in the set it is given, so the set is rebuilt from
    // members for every wait.
    for (std::size_t i = 0; i < count; ++i)
        FD_SET(members[i], &readable);
    // 2500 ms becomes 2 s and 500000 us.
    timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    const int ready = ::select(0, &readable, nullptr, nullptr, &timeout);
    return ready == SOCKET_ERROR ? -1 : ready;
}

bool ReadableWait::IsReadable(const UdpSocket &socket) const
{
    return socket.IsValid() && FD_ISSET(socket.Native(), &readable);
}

#else

bool ReadableWait::Add(const UdpSocket &socket)
{
    if (!socket.IsValid() || count == kMaxSockets)
        return false;
    entries[count++] = pollfd{socket.Native(), POLLIN, 0};
    return true;
}

int ReadableWait::Wait(int timeoutMs)
{
    for (std::size_t i = 0; i < count; ++i)
        entries[i].revents = 0;
    return ::poll(entries, static_cast<nfds_t>(count), timeoutMs);
}

bool ReadableWait::IsReadable(const UdpSocket &socket) const
{
    // poll() reports POLLERR and POLLHUP unasked; counting them as readable sends the caller on to
    // a receive, which can fetch the error.
    constexpr short kReadyEvents = POLLIN | POLLERR | POLLHUP;
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].fd == socket.Native())
            return (entries[i].revents & kReadyEvents) != 0;
    }
    return false;
}

#endif

} // namespace portico::net
