/*
 * Queues datagrams and releases them against a credit that grows with elapsed time, one credit for
 * each datagram. A caller queues, waits as MillisecondsUntilWork tells it, then calls SendDue,
 * which sends until the queue, the credit or the socket's room runs out.
 */
#include "PacedSender.h"

#include <algorithm>

namespace
{
constexpr auto kRetryAfterBlocked = std::chrono::milliseconds(1);
}

PacedSender::PacedSender(int perMillisecond)
    : perMillisecond(perMillisecond), credit(perMillisecond), lastRefill(Clock::now())
{
}

bool PacedSender::Queue(OutgoingDatagram datagram)
{
    if (queue.size() >= kMaxQueued)
        return false;
    if (datagram.key != 0)
        pendingKeys.insert(datagram.key);
    queue.push_back(std::move(datagram));
    return true;
}

double PacedSender::CreditAt(Clock::time_point now) const
{
    const double elapsedMs = std::chrono::duration<double, std::milli>(now - lastRefill).count();
    // At most one millisecond's worth leaves in one burst.
    return std::min(credit + elapsedMs * perMillisecond, static_cast<double>(perMillisecond));
}

void PacedSender::PopFront()
{
    // The key is released before the pop, which destroys the element it is read from.
    if (queue.front().key != 0)
        pendingKeys.erase(queue.front().key);
    queue.pop_front();
}

void PacedSender::SendDue(UdpSocket &socket)
{
    const auto now = Clock::now();
    if (now < blockedUntil)
        return;
    credit = CreditAt(now);
    lastRefill = now;
    // Without a limit the credit just sinks below zero and is not consulted.
    const bool paced = perMillisecond > 0;
    while (!queue.empty() && (!paced || credit >= 1)) {
        const auto result = socket.SendTo(queue.front().bytes, queue.front().peer);
        if (result == UdpSocket::SendResult::WouldBlock) {
            // The datagram stays at the front with its credit unspent, and is tried again after
            // the pause.
            blockedUntil = now + kRetryAfterBlocked;
            return;
        }
        // Any result other than WouldBlock takes the datagram off the queue, so it is not sent
        // again.
        PopFront();
        credit -= 1;
    }
}

int PacedSender::MillisecondsUntilWork() const
{
    if (queue.empty())
        return -1;
    const auto now = Clock::now();
    if (now < blockedUntil)
        return 1;
    if (perMillisecond == 0 || CreditAt(now) >= 1)
        return 0;
    return 1;
}
