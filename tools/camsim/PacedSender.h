// Outgoing datagrams of one socket, sent at a bounded rate.
//
// A searcher's receive buffer holds only a few hundred datagrams, and a
// searcher that pauses between the repetitions of its request reads nothing
// for a while; hundreds of devices answering at once would overflow it. The
// sender therefore lets at most `perMillisecond` datagrams leave per
// millisecond (0: no limit). The queue is bounded; a datagram beyond it is
// dropped.
#pragma once

#include "UdpSocket.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <netinet/in.h>
#include <string>
#include <unordered_set>

struct OutgoingDatagram {
    sockaddr_in peer{};
    std::string bytes;
    // Non-zero keys are remembered while queued, so that a caller can avoid
    // queuing the same answer twice.
    std::uint64_t key = 0;
};

class PacedSender
{
public:
    static constexpr std::size_t kMaxQueued = 65536;

    explicit PacedSender(int perMillisecond);

    bool Queue(OutgoingDatagram datagram);
    bool IsPending(std::uint64_t key) const { return pendingKeys.count(key) != 0; }
    bool empty() const { return queue.empty(); }

    void SendDue(UdpSocket &socket);
    // 0 when a datagram may leave now, 1 while waiting for the pace or for
    // room in the socket, -1 when nothing is queued.
    int MillisecondsUntilWork() const;

private:
    using Clock = std::chrono::steady_clock;

    double CreditAt(Clock::time_point now) const;
    void PopFront();

    std::deque<OutgoingDatagram> queue;
    std::unordered_set<std::uint64_t> pendingKeys;
    int perMillisecond;
    double credit;
    Clock::time_point lastRefill;
    Clock::time_point blockedUntil;
};
