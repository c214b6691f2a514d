/*
 * Exercises the message queue, handles and timers of CWindow, with the test's own thread as the
 * window thread. Worker threads post or send by HWND, and nothing they queue is handled until the
 * test runs the Qt event loop. A test therefore has to run the loop, or close the queue, before it
 * joins a worker that may be waiting in a send. Small window classes record, delay or end the
 * handling, and the tests then compare what was handled with what the callers were told.
 */
#include "CWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <vector>

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

namespace
{

constexpr UINT kTestMessage = platform::kWmUser + 1;
// Only an upper bound: the waits end as soon as their condition holds.
constexpr int kWaitMs = 5000;

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::thread::id thread;
};

// Records every message on the window thread and answers sends with wParam * 2.
class RecordingWindow : public platform::CWindow
{
public:
    // For a timer message wParam is the timer's id, so the handler can stop the very timer that
    // called it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back({message, wParam, lParam, std::this_thread::get_id()});
        if (message == platform::kWmTimer && killOnTimer)
            KillTimer(wParam);
        return LRESULT(wParam * 2);
    }

    std::size_t count(UINT message) const
    {
        std::size_t n = 0;
        for (const Received &r : received)
            n += r.message == message;
        return n;
    }

    // Has no lock, which is sound only while messages are handled on the thread that reads the
    // list; the recorded thread ids check that.
    std::vector<Received> received;
    bool killOnTimer = false;
};

TEST(CWindow, PostedMessagesArriveInOrderOnTheWindowThread)
{
    RecordingWindow window;
    const HWND hwnd = window.GetSafeHwnd();
    constexpr int kPosts = 200;
    std::thread worker([hwnd] {
        // wParam and lParam carry i and -i, so a lost, swapped or mixed-up message shows in either
        // value.
        for (int i = 0; i < kPosts; ++i)
            ASSERT_TRUE(platform::PostWindowMessage(hwnd, kTestMessage, WPARAM(i), -i));
    });
    worker.join(); // every post returned while the window thread handled nothing
    EXPECT_TRUE(window.received.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.received.size() == kPosts; }, kWaitMs));
    for (int i = 0; i < kPosts; ++i) {
        EXPECT_EQ(window.received[std::size_t(i)].wParam, WPARAM(i));
        EXPECT_EQ(window.received[std::size_t(i)].lParam, -i);
        EXPECT_EQ(window.received[std::size_t(i)].thread, std::this_thread::get_id());
    }
}

TEST(CWindow, SendWaitsForTheHandlerOnTheWindowThread)
{
    RecordingWindow window;
    const HWND hwnd = window.GetSafeHwnd();
    constexpr int kThreads = 4;
    constexpr int kSends = 100;
    std::atomic<int> wrongResults = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kSends; ++i) {
                // Unique over the threads: thread 2 at i = 5 sends 205 and must get 410 back, so
                // an answer meant for another sender is noticed.
                const WPARAM value = WPARAM(t * kSends + i);
                if (platform::SendWindowMessage(hwnd, kTestMessage, value, 0) != LRESULT(value * 2))
                    ++wrongResults;
                platform::PostWindowMessage(hwnd, kTestMessage + 1, value, 0);
            }
        });
    }
    // Waits for 2 * 4 * 100 = 800 messages before joining. Joining first would deadlock, because
    // the workers' sends need this thread to run its loop.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.received.size() == std::size_t(2 * kThreads * kSends); }, kWaitMs));
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(wrongResults, 0);
    EXPECT_EQ(window.count(kTestMessage), std::size_t(kThreads * kSends));
    for (const Received &r : window.received)
        EXPECT_EQ(r.thread, std::this_thread::get_id());
}

// Runs the window thread's event loop until `done` holds, for at most kWaitMs. Unlike
// QTest::qWaitFor it does not sleep between passes of the loop, so messages stream in as fast as
// the window thread takes them.
bool RunEventsUntil(const std::function<bool()> &done)
{
    constexpr int kHeartbeatMs = 20;
    QTimer heartbeat; // wakes the loop to look at the deadline when nothing else arrives
    heartbeat.start(kHeartbeatMs);
    QElapsedTimer elapsed;
    elapsed.start();
    // Tested before the first pass, so a condition that already holds returns without handling any
    // event.
    while (!done()) {
        if (elapsed.hasExpired(kWaitMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A window thread kept busy by its handler, as a page is while it lists a device.
class BusyWindow : public platform::CWindow
{
public:
    static constexpr auto kHandlingTime = std::chrono::microseconds(100);

    LRESULT WindowProc(UINT, WPARAM, LPARAM) override
    {
        // Counted before the callback runs, so onMessage sees a number that includes the current
        // message.
        ++delivered;
        std::this_thread::sleep_for(kHandlingTime);
        onMessage();
        return 0;
    }

    int delivered = 0;
    // Must be set before the first message arrives, since calling an empty std::function throws.
    std::function<void()> onMessage;
};

TEST(CWindow, QtEventsTakeTurnsWithSendsFromBusySenders)
{
    constexpr int kThreads = 4;
    constexpr int kSends = 50;
    BusyWindow window;
    QObject receiver;
    // A Qt event queued while a message is handled waits only for the messages queued before it,
    // at most one per other sender, not for every send that arrives while the window is busy.
    bool eventQueued = false;
    int queuedAt = 0;
    int mostDeliveredBefore = 0;
    // Keeps at most one Qt event pending and measures how many messages overtake it: queued at 10
    // and run at 13 counts as 3. This all happens on the window thread, so the counters need no
    // lock.
    window.onMessage = [&] {
        if (eventQueued)
            return;
        eventQueued = true;
        queuedAt = window.delivered;
        QMetaObject::invokeMethod(
            &receiver,
            [&] {
                mostDeliveredBefore = std::max(mostDeliveredBefore, window.delivered - queuedAt);
                eventQueued = false;
            },
            Qt::QueuedConnection);
    };
    const HWND hwnd = window.GetSafeHwnd();
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([hwnd] {
            for (int i = 0; i < kSends; ++i)
                platform::SendWindowMessage(hwnd, kTestMessage, WPARAM(i), 0);
        });
    }
    // The last message queued an event too, or found one queued; it runs after every message.
    const bool all =
        RunEventsUntil([&] { return window.delivered == kThreads * kSends && !eventQueued; });
    // Closing before the joins releases senders that still wait if the loop gave up at its
    // deadline; otherwise the joins could hang.
    window.CloseMessageQueue();
    for (std::thread &sender : senders)
        sender.join();
    ASSERT_TRUE(all);
    // The sender being served cannot have another message queued, which leaves at most one from
    // each of the other three.
    EXPECT_LE(mostDeliveredBefore, kThreads - 1);
}

// Sends and posts from several threads while the window closes part-way: every accepted post is
// handled or handed to the undelivered handler, every send is handled or released with 0, and
// nothing is handled twice.
TEST(CWindow, EachMessageIsHandledOnceUntilTheQueueCloses)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    constexpr UINT kPosted = kTestMessage + 1;
    // 4 * 300 = 1200, half of the 2400 messages the workers try to deliver, so the close falls in
    // the middle of the traffic.
    constexpr std::size_t kCloseAfter = kThreads * kRounds;
    RecordingWindow window;
    std::vector<WPARAM> undelivered;
    // Only posts may come here; a send that is not handled is answered with 0 instead.
    window.SetUndeliveredHandler([&](UINT message, WPARAM wParam, LPARAM) {
        EXPECT_EQ(message, kPosted);
        undelivered.push_back(wParam);
    });
    const HWND hwnd = window.GetSafeHwnd();
    // One list per thread, each written only by its own worker and read after the joins, so no
    // lock is needed.
    std::vector<std::vector<WPARAM>> accepted(kThreads);
    std::vector<std::vector<WPARAM>> answered(kThreads);
    std::atomic<int> wrongResults = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                // Numbering starts at 1 because 0 * 2 would look just like the 0 of a released
                // send. It also lets the order check at the end start from 0.
                const WPARAM value = WPARAM(1 + t * kRounds + i);
                if (platform::PostWindowMessage(hwnd, kPosted, value, 0))
                    accepted[std::size_t(t)].push_back(value);
                const LRESULT result = platform::SendWindowMessage(hwnd, kTestMessage, value, 0);
                if (result == LRESULT(value * 2))
                    answered[std::size_t(t)].push_back(value);
                else if (result != 0)
                    ++wrongResults;
            }
        });
    }
    const bool halfway = RunEventsUntil([&] { return window.received.size() >= kCloseAfter; });
    // From here on posts are refused and sends return 0, so the workers run through their
    // remaining rounds and the joins finish.
    window.CloseMessageQueue();
    for (std::thread &worker : workers)
        worker.join();
    // Gives leftover events a chance to run, so that a message handled after the close would show
    // in the counts.
    QTest::qWait(20);
    ASSERT_TRUE(halfway);
    EXPECT_EQ(wrongResults, 0);

    std::map<WPARAM, int> handledPosts;
    std::map<WPARAM, int> handledSends;
    for (const Received &r : window.received)
        ++(r.message == kPosted ? handledPosts : handledSends)[r.wParam];
    std::size_t acceptedCount = 0;
    for (int t = 0; t < kThreads; ++t) {
        acceptedCount += accepted[std::size_t(t)].size();
        for (const WPARAM value : answered[std::size_t(t)])
            EXPECT_EQ(handledSends[value], 1) << "send " << value;
    }
    std::size_t answeredCount = 0;
    for (const std::vector<WPARAM> &values : answered)
        answeredCount += values.size();
    // Holds in both directions: no send was handled without its sender getting the answer, and
    // none was answered without being handled.
    EXPECT_EQ(window.count(kTestMessage), answeredCount);
    EXPECT_EQ(handledSends.size(), answeredCount);
    for (const WPARAM value : undelivered)
        EXPECT_EQ(handledPosts.count(value), 0u) << "post " << value << " handled and undelivered";
    // Each accepted post ends in exactly one of the two places; a shortfall would mean that a post
    // was lost.
    EXPECT_EQ(handledPosts.size() + undelivered.size(), acceptedCount);
    for (const auto &[value, times] : handledPosts)
        EXPECT_EQ(times, 1) << "post " << value;
    // Each thread's posts arrive in the order it made them.
    std::vector<WPARAM> last(kThreads, 0);
    for (const Received &r : window.received) {
        if (r.message != kPosted)
            continue;
        // Recovers the sending thread from the value: 300 gives 299 / 300 = 0 and 301 gives 300 /
        // 300 = 1.
        const std::size_t t = std::size_t((r.wParam - 1) / kRounds);
        EXPECT_GT(r.wParam, last[t]);
        last[t] = r.wParam;
    }
}

TEST(CWindow, SendFromTheWindowThreadIsADirectCall)
{
    RecordingWindow window;
    // No event loop runs here, so the answer can only come from a call made inside the send; a
    // queued message would wait for this very thread.
    EXPECT_EQ(platform::SendWindowMessage(window.GetSafeHwnd(), kTestMessage, 21, 0), 42);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.SendWindowMessage(kTestMessage, 5), 10);
}

// A page whose destructor joins a worker that may be waiting in a send to it.
class PageWithWorker : public platform::CWindow
{
public:
    PageWithWorker(std::atomic<LRESULT> &result, std::atomic<int> &handled) : handled_(handled)
    {
        // The handle is fetched while the lambda is created, on the window thread, and the worker
        // sends through that copy rather than through the object.
        worker_ = std::thread([this, &result, hwnd = GetSafeHwnd()] {
            sending = true;
            result = platform::SendWindowMessage(hwnd, kTestMessage, 7, 0);
        });
    }
    ~PageWithWorker() override
    {
        // Must come before the join, because the worker may be waiting for an answer this thread
        // can no longer give. The join in turn must happen here, since destroying a joinable
        // std::thread ends the program.
        CloseMessageQueue();
        worker_.join();
    }
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override
    {
        ++handled_;
        return 1;
    }

    // Tells the test that the worker has reached the line before its send.
    std::atomic<bool> sending = false;

private:
    std::atomic<int> &handled_;
    std::thread worker_;
};

TEST(CWindow, DestroyingAWindowReleasesAWaitingSenderWithZero)
{
    // Starts at -1, so the 0 checked below must have come from the released send.
    std::atomic<LRESULT> result = -1;
    std::atomic<int> handled = 0;
    auto page = std::make_unique<PageWithWorker>(result, handled);
    while (!page->sending)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // let the send start waiting
    page.reset(); // joins the worker: would deadlock if the sender were not released
    EXPECT_EQ(result, 0);
    // Runs whatever is still queued, to show that the abandoned send does not reach the handler
    // later.
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
}

TEST(CWindow, HandleOfADestroyedWindowIsSafeToUse)
{
    HWND old;
    {
        RecordingWindow window;
        old = window.GetSafeHwnd();
        EXPECT_TRUE(platform::IsWindow(old));
    }
    // Created after the first window is gone, when its memory may be reused; the handle must be
    // new all the same.
    RecordingWindow next;
    EXPECT_NE(next.GetSafeHwnd(), old);
    EXPECT_FALSE(platform::IsWindow(old));
    EXPECT_FALSE(platform::PostWindowMessage(old, kTestMessage, 1, 0));
    EXPECT_EQ(platform::SendWindowMessage(old, kTestMessage, 1, 0), 0);
    // Repeated from a worker because a send from another thread does not take the direct call; it
    // must return too, not wait for an answer.
    std::thread worker(
        [old] { EXPECT_EQ(platform::SendWindowMessage(old, kTestMessage, 1, 0), 0); });
    worker.join();
    EXPECT_FALSE(platform::PostWindowMessage(nullptr, kTestMessage, 1, 0));
    QCoreApplication::processEvents();
    // Messages for the old handle must not end up in the window that came after it.
    EXPECT_TRUE(next.received.empty());
}

TEST(CWindow, QueuedPostsOfAClosingWindowGoToTheUndeliveredHandler)
{
    // Declared outside the window's scope because the handler still writes to it while the window
    // is being destroyed.
    std::vector<WPARAM> undelivered;
    {
        RecordingWindow window;
        window.SetUndeliveredHandler([&](UINT message, WPARAM wParam, LPARAM) {
            EXPECT_EQ(message, kTestMessage);
            // The record belongs to the message, so whoever receives the message last has to free
            // it. Afterwards the value is only counted, not used as a pointer.
            delete reinterpret_cast<int *>(wParam); // a heap record travelling with a post
            undelivered.push_back(wParam);
        });
        for (int i = 0; i < 3; ++i)
            window.PostWindowMessage(kTestMessage, WPARAM(new int(i)));
    }
    EXPECT_EQ(undelivered.size(), 3u);
}

// Must be created with new and may get its first message only once, as handling it destroys the
// object. The counter lives outside, so it can still be read afterwards.
class SelfDeletingWindow : public platform::CWindow
{
public:
    explicit SelfDeletingWindow(int *handled) : handled_(handled) {}
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override
    {
        ++*handled_;
        delete this;
        return 0;
    }

private:
    int *handled_;
};

TEST(CWindow, AWindowMayDeleteItselfInItsHandler)
{
    int handled = 0;
    auto *window = new SelfDeletingWindow(&handled);
    const HWND hwnd = window->GetSafeHwnd();
    window->PostWindowMessage(kTestMessage);
    // This second post is still queued when the first one deletes the window, and it must be
    // dropped rather than delivered to freed memory.
    window->PostWindowMessage(kTestMessage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled == 1; }, kWaitMs));
    QTest::qWait(20);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(platform::IsWindow(hwnd));
}

TEST(CWindow, TimerDeliversWmTimerUntilKilled)
{
    RecordingWindow window;
    EXPECT_EQ(window.SetTimer(1004, 10), 1004u);
    // Three messages from a single SetTimer show that the timer repeats.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.count(platform::kWmTimer) >= 3; }, kWaitMs));
    EXPECT_TRUE(window.KillTimer(1004));
    EXPECT_FALSE(window.KillTimer(1004));
    const std::size_t fired = window.count(platform::kWmTimer);
    // Six periods of 10 ms, long enough for a timer that survived KillTimer to show itself.
    QTest::qWait(60);
    EXPECT_EQ(window.count(platform::kWmTimer), fired);
    for (const Received &r : window.received) {
        EXPECT_EQ(r.wParam, 1004u);
        EXPECT_EQ(r.lParam, 0);
    }
}

TEST(CWindow, TimerKilledInItsHandlerFiresOnce)
{
    RecordingWindow window;
    window.killOnTimer = true;
    window.SetTimer(1005, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.count(platform::kWmTimer) == 1; }, kWaitMs));
    QTest::qWait(60);
    EXPECT_EQ(window.count(platform::kWmTimer), 1u);
}

TEST(CWindow, RearmingATimerRestartsIt)
{
    // Re-armed after 150 ms, the timer must take close to another 300 ms. The limit of 270 ms lies
    // well above 150 and leaves room for a timer that fires a little early.
    constexpr int kPeriodMs = 300;
    RecordingWindow window;
    window.killOnTimer = true;
    window.SetTimer(7, kPeriodMs);
    QTest::qWait(kPeriodMs / 2);
    QElapsedTimer sinceRearm;
    sinceRearm.start();
    window.SetTimer(7, kPeriodMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.count(platform::kWmTimer) == 1; }, kWaitMs));
    // Without the restart it would have fired about kPeriodMs / 2 after the re-arm.
    EXPECT_GE(sinceRearm.elapsed(), kPeriodMs * 9 / 10);
}

TEST(CWindow, TimersBelongToTheWindowThread)
{
    RecordingWindow window;
    // 0 is what SetTimer returns on failure, so it cannot serve as a timer id.
    EXPECT_EQ(window.SetTimer(0, 10), 0u);
    std::thread worker([&] { EXPECT_EQ(window.SetTimer(1, 10), 0u); });
    worker.join();
    // Once the queue is closed, even the window's own thread can start no timer.
    window.CloseMessageQueue();
    EXPECT_EQ(window.SetTimer(1, 10), 0u);
}

TEST(CWindow, PostQuitMessageEndsTheLoopWithItsCode)
{
    std::thread worker([] { platform::PostQuitMessage(18); });
    // The quit request is complete before exec() starts and comes from another thread, so it has
    // to be kept until the loop runs.
    worker.join();
    EXPECT_EQ(QCoreApplication::exec(), 18);
}

} // namespace
