// The smart flood's schedule, on a clock the test moves: the rate is never
// exceeded, the flood ends its window after the last search, a late wake-up
// brings no burst, and a search restarts or moves the flood.
#include "SmartFlood.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace
{

using Clock = SmartFlood::Clock;
using std::chrono::milliseconds;

sockaddr_in Searcher(const char *ip, std::uint16_t port)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    inet_pton(AF_INET, ip, &peer.sin_addr);
    return peer;
}

const sockaddr_in kSearcher = Searcher("10.77.1.1", 40000);

// Wakes the flood whenever it asks to be woken, as the event loop does, and
// counts what it lets out; checks at every wake that the flood stays within
// its rate from the start.
struct FloodRun {
    std::uint64_t sent = 0;
    Clock::time_point now;

    FloodRun(SmartFlood &flood, std::uint32_t perSecond, Clock::time_point start,
             Clock::duration length)
        : now(start)
    {
        const auto stop = start + length;
        while (now < stop) {
            const int wait = flood.MillisecondsUntilWork(now);
            if (wait < 0)
                return;
            now += milliseconds(wait);
            sent += flood.TakeDue(now);
            const double elapsed = std::chrono::duration<double>(now - start).count();
            EXPECT_LE(sent, perSecond * elapsed + 1e-6) << "at " << elapsed << " s";
        }
    }
};

TEST(CamsimSmartFlood, SendsAtTheRateForItsWindowThenStops)
{
    struct Case {
        const char *name;
        std::uint32_t perSecond;
        std::uint32_t seconds;
    };
    const Case cases[] = {
        {"one per second", 1, 3},
        {"slower than the clock", 10, 2},
        {"several per millisecond", 3500, 8},
        {"the highest rate", 20000, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SmartFlood flood(c.perSecond, c.seconds);
        const auto start = Clock::now();
        EXPECT_EQ(flood.MillisecondsUntilWork(start), -1);
        ASSERT_TRUE(flood.OnSearch(kSearcher, start));
        EXPECT_EQ(flood.TakeDue(start), 0u); // no credit at the start: no burst
        const FloodRun run(flood, c.perSecond, start, std::chrono::seconds(c.seconds + 5));
        const std::uint64_t window = std::uint64_t{c.perSecond} * c.seconds;
        EXPECT_LE(run.sent, window);
        EXPECT_GE(run.sent, window - 1);
        EXPECT_FALSE(flood.active());
        EXPECT_EQ(run.now - start, std::chrono::seconds(c.seconds));
        EXPECT_EQ(flood.MillisecondsUntilWork(run.now), -1);
        EXPECT_EQ(flood.TakeDue(run.now + std::chrono::seconds(1)), 0u);
    }
}

TEST(CamsimSmartFlood, ALateWakeUpBringsAtMostFourMillisecondsWorth)
{
    SmartFlood flood(20000, 10);
    const auto start = Clock::now();
    flood.OnSearch(kSearcher, start);
    EXPECT_EQ(flood.TakeDue(start + milliseconds(500)), 80u);
    EXPECT_EQ(flood.TakeDue(start + milliseconds(501)), 20u);
    EXPECT_EQ(flood.MillisecondsUntilWork(start + milliseconds(501)), 1);

    SmartFlood slow(3, 10);
    slow.OnSearch(kSearcher, start);
    EXPECT_EQ(slow.MillisecondsUntilWork(start), 334);
    EXPECT_EQ(slow.TakeDue(start + std::chrono::seconds(5)), 1u);
}

TEST(CamsimSmartFlood, ASearchRestartsTheWindowOrMovesTheFlood)
{
    SmartFlood flood(1000, 8);
    const auto start = Clock::now();
    ASSERT_TRUE(flood.OnSearch(kSearcher, start));
    const FloodRun first(flood, 1000, start, std::chrono::seconds(5));
    EXPECT_EQ(first.sent, 5000u);
    // The same searcher repeats: the window restarts, no new flood begins.
    EXPECT_FALSE(flood.OnSearch(kSearcher, first.now));
    const FloodRun run(flood, 1000, first.now, std::chrono::seconds(20));
    EXPECT_EQ(run.now - start, std::chrono::seconds(13));
    EXPECT_EQ(run.sent, 8000u);

    // Once ended, a search starts a new flood.
    EXPECT_TRUE(flood.OnSearch(kSearcher, run.now));
    // Another searcher (here the same address, another port) takes the flood.
    const sockaddr_in other = Searcher("10.77.1.1", 40001);
    EXPECT_TRUE(flood.OnSearch(other, run.now + milliseconds(10)));
    EXPECT_EQ(flood.searcher().sin_port, other.sin_port);
    EXPECT_EQ(flood.TakeDue(run.now + milliseconds(10)), 0u);
}

TEST(CamsimSmartFlood, RoundRobinOverTheDevicesAndOffAtRateZero)
{
    SmartFlood flood(100, 1);
    std::vector<std::size_t> order;
    for (int i = 0; i < 7; ++i)
        order.push_back(flood.NextDevice(3));
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_TRUE(flood.OnSearch(kSearcher, Clock::now()));
    EXPECT_EQ(flood.NextDevice(3), 0u); // a new flood starts with device 0

    SmartFlood off(0, 10);
    EXPECT_FALSE(off.OnSearch(kSearcher, Clock::now()));
    EXPECT_FALSE(off.active());
    EXPECT_EQ(off.MillisecondsUntilWork(Clock::now()), -1);
}

} // namespace
