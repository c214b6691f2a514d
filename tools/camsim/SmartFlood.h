// The schedule of the smart module's flood: after a search, the devices'
// descriptions go to that searcher again and again, round robin, at a fixed
// rate, until a number of seconds has passed since its last search. It lets a
// test see whether a searcher still lists a valid device while one LAN host
// floods it with datagrams.
//
// Bounded in rate and time: the flood may send as credit accrues, at most
// perSecond per second from no credit at its start, and unspent credit is
// kept for at most 4 ms, so a late wake-up never turns into a burst and a
// window of S seconds carries at most perSecond * S datagrams. A search from
// the same searcher restarts the window; a search from another searcher
// moves the flood there. Pure: the caller sends what TakeDue allows.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <netinet/in.h>

class SmartFlood
{
public:
    using Clock = std::chrono::steady_clock;

    // perSecond 0: never floods.
    SmartFlood(std::uint32_t perSecond, std::uint32_t seconds);

    // A search from `searcher` was answered at `now`. True when a flood
    // starts with it: none was running, or it ran to another searcher.
    bool OnSearch(const sockaddr_in &searcher, Clock::time_point now);
    // How many datagrams may leave at `now`; they count as sent. Once the
    // window has passed the flood ends (after the credit earned up to its end).
    std::uint32_t TakeDue(Clock::time_point now);
    // -1 when no flood runs; 0 when TakeDue has work now; else milliseconds
    // until the next datagram is due or the window ends.
    int MillisecondsUntilWork(Clock::time_point now) const;
    // The device whose description goes next, 0 to devices - 1 in turn.
    std::size_t NextDevice(std::size_t devices);

    bool active() const { return running; }
    const sockaddr_in &searcher() const { return target; }

private:
    // Credit in datagram-nanoseconds per second: one datagram is worth
    // 10^9, and a nanosecond earns perSecond, so no rounding creeps in.
    std::int64_t CreditAt(Clock::time_point now) const;

    std::uint32_t perSecond;
    Clock::duration window;
    std::int64_t maxCredit;
    bool running = false;
    sockaddr_in target{};
    Clock::time_point end;
    Clock::time_point lastRefill;
    std::int64_t credit = 0;
    std::size_t nextDevice = 0;
};
