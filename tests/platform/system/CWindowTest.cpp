#include "CWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

namespace
{

constexpr UINT kTestMessage = platform::WM_USER + 1;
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
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back({message, wParam, lParam, std::this_thread::get_id()});
        if (message == platform::WM_TIMER && killOnTimer)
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

    std::vector<Received> received;
    bool killOnTimer = false;
};

TEST(CWindow, PostedMessagesArriveInOrderOnTheWindowThread)
{
    RecordingWindow window;
    const HWND hwnd = window.GetSafeHwnd();
    constexpr int kPosts = 200;
    std::thread worker([hwnd] {
        for (int i = 0; i < kPosts; ++i)
            ASSERT_TRUE(platform::PostMessage(hwnd, kTestMessage, WPARAM(i), -i));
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
                const WPARAM value = WPARAM(t * kSends + i);
                if (platform::SendMessage(hwnd, kTestMessage, value, 0) != LRESULT(value * 2))
                    ++wrongResults;
                platform::PostMessage(hwnd, kTestMessage + 1, value, 0);
            }
        });
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.received.size() == std::size_t(2 * kThreads * kSends); }, kWaitMs));
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(wrongResults, 0);
    EXPECT_EQ(window.count(kTestMessage), std::size_t(kThreads * kSends));
    for (const Received &r : window.received)
        EXPECT_EQ(r.thread, std::this_thread::get_id());
}

TEST(CWindow, SendFromTheWindowThreadIsADirectCall)
{
    RecordingWindow window;
    EXPECT_EQ(platform::SendMessage(window.GetSafeHwnd(), kTestMessage, 21, 0), 42);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.SendMessage(kTestMessage, 5), 10);
}

// A page whose destructor joins a worker that may be waiting in a send to it.
class PageWithWorker : public platform::CWindow
{
public:
    PageWithWorker(std::atomic<LRESULT> &result, std::atomic<int> &handled) : handled_(handled)
    {
        worker_ = std::thread([this, &result, hwnd = GetSafeHwnd()] {
            sending = true;
            result = platform::SendMessage(hwnd, kTestMessage, 7, 0);
        });
    }
    ~PageWithWorker() override
    {
        CloseMessageQueue();
        worker_.join();
    }
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override
    {
        ++handled_;
        return 1;
    }

    std::atomic<bool> sending = false;

private:
    std::atomic<int> &handled_;
    std::thread worker_;
};

TEST(CWindow, DestroyingAWindowReleasesAWaitingSenderWithZero)
{
    std::atomic<LRESULT> result = -1;
    std::atomic<int> handled = 0;
    auto page = std::make_unique<PageWithWorker>(result, handled);
    while (!page->sending)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // let the send start waiting
    page.reset(); // joins the worker: would deadlock if the sender were not released
    EXPECT_EQ(result, 0);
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
    RecordingWindow next;
    EXPECT_NE(next.GetSafeHwnd(), old);
    EXPECT_FALSE(platform::IsWindow(old));
    EXPECT_FALSE(platform::PostMessage(old, kTestMessage, 1, 0));
    EXPECT_EQ(platform::SendMessage(old, kTestMessage, 1, 0), 0);
    std::thread worker([old] { EXPECT_EQ(platform::SendMessage(old, kTestMessage, 1, 0), 0); });
    worker.join();
    EXPECT_FALSE(platform::PostMessage(nullptr, kTestMessage, 1, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(next.received.empty());
}

TEST(CWindow, QueuedPostsOfAClosingWindowGoToTheUndeliveredHandler)
{
    std::vector<WPARAM> undelivered;
    {
        RecordingWindow window;
        window.SetUndeliveredHandler([&](UINT message, WPARAM wParam, LPARAM) {
            EXPECT_EQ(message, kTestMessage);
            delete reinterpret_cast<int *>(wParam); // a heap record travelling with a post
            undelivered.push_back(wParam);
        });
        for (int i = 0; i < 3; ++i)
            window.PostMessage(kTestMessage, WPARAM(new int(i)));
    }
    EXPECT_EQ(undelivered.size(), 3u);
}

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
    window->PostMessage(kTestMessage);
    window->PostMessage(kTestMessage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled == 1; }, kWaitMs));
    QTest::qWait(20);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(platform::IsWindow(hwnd));
}

TEST(CWindow, TimerDeliversWmTimerUntilKilled)
{
    RecordingWindow window;
    EXPECT_EQ(window.SetTimer(1004, 10), 1004u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.count(platform::WM_TIMER) >= 3; }, kWaitMs));
    EXPECT_TRUE(window.KillTimer(1004));
    EXPECT_FALSE(window.KillTimer(1004));
    const std::size_t fired = window.count(platform::WM_TIMER);
    QTest::qWait(60);
    EXPECT_EQ(window.count(platform::WM_TIMER), fired);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.count(platform::WM_TIMER) == 1; }, kWaitMs));
    QTest::qWait(60);
    EXPECT_EQ(window.count(platform::WM_TIMER), 1u);
}

TEST(CWindow, RearmingATimerRestartsIt)
{
    constexpr int kPeriodMs = 300;
    RecordingWindow window;
    window.killOnTimer = true;
    window.SetTimer(7, kPeriodMs);
    QTest::qWait(kPeriodMs / 2);
    QElapsedTimer sinceRearm;
    sinceRearm.start();
    window.SetTimer(7, kPeriodMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.count(platform::WM_TIMER) == 1; }, kWaitMs));
    // Without the restart it would have fired about kPeriodMs / 2 after the re-arm.
    EXPECT_GE(sinceRearm.elapsed(), kPeriodMs * 9 / 10);
}

TEST(CWindow, TimersBelongToTheWindowThread)
{
    RecordingWindow window;
    EXPECT_EQ(window.SetTimer(0, 10), 0u);
    std::thread worker([&] { EXPECT_EQ(window.SetTimer(1, 10), 0u); });
    worker.join();
    window.CloseMessageQueue();
    EXPECT_EQ(window.SetTimer(1, 10), 0u);
}

TEST(CWindow, PostQuitMessageEndsTheLoopWithItsCode)
{
    std::thread worker([] { platform::PostQuitMessage(18); });
    worker.join();
    EXPECT_EQ(QCoreApplication::exec(), 18);
}

} // namespace
