/*
 * Meters a flood by credit that grows with time and is worked out on demand, without a timer.
 * OnSearch opens or prolongs the window, MillisecondsUntilWork tells the caller how long to sleep,
 * and TakeDue turns credit into whole datagrams and closes the window. CreditAt only computes;
 * OnSearch and TakeDue store its result together with a new refill time, so that no stretch of
 * time is counted twice.
 */
#include "SmartFlood.h"

#include <algorithm>

namespace
{

constexpr std::int64_t kCreditPerDatagram = 1'000'000'000; // nanoseconds per second
constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;
// Unspent credit is kept for this long at most.
constexpr std::int64_t kMaxCreditNanoseconds = 4 * kNanosecondsPerMillisecond;

bool SameSearcher(const sockaddr_in &a, const sockaddr_in &b)
{
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

} // namespace

// At 1000 per second the cap is 4 * 10^9, four datagrams. At 100 per second 4 ms earn only 4 *
// 10^8, so the cap is raised to one datagram; without that a slow flood would never send.
SmartFlood::SmartFlood(std::uint32_t perSecond, std::uint32_t seconds)
    : perSecond(perSecond), window(std::chrono::seconds(seconds)),
      maxCredit(std::max(kCreditPerDatagram, perSecond * kMaxCreditNanoseconds))
{
}

bool SmartFlood::OnSearch(const sockaddr_in &searcher, Clock::time_point now)
{
    if (perSecond == 0)
        return false;
    const bool restart = running && SameSearcher(searcher, target);
    // Must run before lastRefill and end are changed, since CreditAt reads both: time after the
    // old window's end earns nothing.
    credit = restart ? CreditAt(now) : 0;
    lastRefill = now;
    end = now + window;
    if (restart)
        return false;
    running = true;
    target = searcher;
    nextDevice = 0;
    return true;
}

std::int64_t SmartFlood::CreditAt(Clock::time_point now) const
{
    const auto until = std::min(now, end);
    if (until <= lastRefill)
        return credit;
    // At most one window (60 s) has passed since the last refill: no overflow.
    const std::int64_t elapsed =
        std::chrono::duration_cast<std::chrono::nanoseconds>(until - lastRefill).count();
    return std::min(credit + elapsed * perSecond, maxCredit);
}

std::uint32_t SmartFlood::TakeDue(Clock::time_point now)
{
    if (!running)
        return 0;
    const std::int64_t available = CreditAt(now);
    // The remainder is carried over. At 1000 per second, 2.5 ms from no credit give 2.5 * 10^9:
    // two datagrams leave and 5 * 10^8 stays.
    credit = available % kCreditPerDatagram;
    lastRefill = std::max(lastRefill, std::min(now, end));
    if (now >= end)
        running = false;
    return static_cast<std::uint32_t>(available / kCreditPerDatagram);
}

int SmartFlood::MillisecondsUntilWork(Clock::time_point now) const
{
    if (!running)
        return -1;
    const std::int64_t available = CreditAt(now);
    if (now >= end || available >= kCreditPerDatagram)
        return 0;
    // Both divisions round up, so the caller does not wake just before anything is due. At 3 per
    // second without credit this is 333333334 ns, returned as 334 ms. The divisor is not 0,
    // because OnSearch starts no flood at rate 0.
    const std::int64_t untilDue = (kCreditPerDatagram - available + perSecond - 1) / perSecond;
    const std::int64_t untilEnd =
        std::chrono::duration_cast<std::chrono::nanoseconds>(end - now).count();
    const std::int64_t wait = std::min(untilDue, untilEnd);
    return static_cast<int>(std::max<std::int64_t>(1, (wait + kNanosecondsPerMillisecond - 1) /
                                                          kNanosecondsPerMillisecond));
}

std::size_t SmartFlood::NextDevice(std::size_t devices)
{
    const std::size_t device = nextDevice % devices;
    nextDevice = device + 1;
    return device;
}
