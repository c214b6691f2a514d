// Waiting for the answers to a command on several sockets, until a deadline
// that the reader may move: the answer loop that the stand-in libraries'
// commands share. Runs on the calling thread; the sockets are its own.
#pragma once

#include "net/ReadableWait.h"
#include "net/UdpSocket.h"

#include <chrono>
#include <cstddef>
#include <vector>

namespace portico::net
{

// The largest datagram read; a longer one is dropped.
inline constexpr std::size_t kMaxAnswerBytes = 2048;

// Whole milliseconds from now until `deadline`, 0 once it has passed.
inline int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for datagrams on `sockets` until the time that `until()` gives, asked
// again after every wake so that `take` may move it. `take(bytes, length)`
// sees each datagram of at most kMaxAnswerBytes and returns true when the
// wait is over.
template <typename Until, typename Take>
void AwaitDatagrams(std::vector<UdpSocket> &sockets, Until until, Take take)
{
    ReadableWait wait;
    unsigned char datagram[kMaxAnswerBytes];
    for (int left = MillisecondsLeft(until()); left > 0; left = MillisecondsLeft(until())) {
        wait.Clear();
        for (const UdpSocket &socket : sockets)
            wait.Add(socket);
        if (wait.Wait(left) <= 0)
            continue;
        for (UdpSocket &socket : sockets) {
            if (!wait.IsReadable(socket))
                continue;
            const long length = socket.ReceiveFrom(datagram, kMaxAnswerBytes, nullptr);
            if (length <= 0 || static_cast<std::size_t>(length) > kMaxAnswerBytes)
                continue;
            if (take(datagram, static_cast<std::size_t>(length)))
                return;
        }
    }
}

} // namespace portico::net
