// The dedicated page's configuration thread: SendHxwsConfiguration waits on
// its thread for the device's answers (up to 5 s for each of its two
// commands), so the page hands every accepted configuration to this one
// worker thread, which sends the jobs one after another in the order they
// were queued and posts each outcome back to the page as
// kWmHxwsConfigured.
//
// Threads: construct, Queue, Stop and destroy on the page's window thread.
// The worker thread calls only the configure function (the library's
// ordinal 6, which the window thread never calls) and reaches the page
// through its window handle. The page's session keeps the endpoint open
// until Stop has returned.
#pragma once

#include "CWindow.h"
#include "HxwsConfiguration.h"
#include "HxwsDeviceInfo.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Posted by the configuration thread to the dedicated page; wParam is a heap
// HxwsConfigurationResult that the page then owns (TakeResult).
inline constexpr platform::UINT kWmHxwsConfigured = platform::kWmUser + 1002;

// One accepted configuration: the device's record and the values are copies,
// since replies may change the page's records meanwhile.
struct HxwsConfigurationJob {
    std::uint64_t ticket = 0; // the page's name for the job, handed back with its outcome
    SearchLibHandle endpoint = nullptr;
    HxwsDeviceInfo device = {};
    HxwsConfigurationValues values;
};

// What travels back with kWmHxwsConfigured.
struct HxwsConfigurationResult {
    std::uint64_t ticket = 0;
    HxwsDeviceInfo device = {};
    HxwsConfigurationValues values;
    HxwsConfigurationOutcome outcome = HxwsConfigurationOutcome::Sent;
};

class HxwsConfigurationSender
{
public:
    // `page` receives the outcomes; `configure` is the library's configure
    // call, a recorder in tests.
    explicit HxwsConfigurationSender(platform::HWND page,
                                     HxwsConfigureFunction configure = &SearchLibConfigure);
    ~HxwsConfigurationSender();
    HxwsConfigurationSender(const HxwsConfigurationSender &) = delete;
    HxwsConfigurationSender &operator=(const HxwsConfigurationSender &) = delete;

    // Queues the job behind those not yet sent; the thread starts with the
    // first job. When it cannot be started the job runs here, on the window
    // thread, and its outcome is posted all the same. False once stopped.
    bool Queue(HxwsConfigurationJob job);

    // Part of the page's destruction, after the page has closed its message
    // queue (an outcome posted from now on is freed by the thread) and before
    // it closes the endpoint: sets stopping, wakes the thread, and joins it.
    // A job being sent ends first, within the library's own waits; the jobs
    // still queued are dropped. Safe to call more than once.
    void Stop();

    // The record of a delivered kWmHxwsConfigured; the caller owns it.
    static std::unique_ptr<HxwsConfigurationResult> TakeResult(platform::WPARAM wParam);
    // For the page's undelivered handler: frees the record of a
    // kWmHxwsConfigured that never reached the page. False for any other
    // message.
    static bool FreeUndelivered(platform::UINT message, platform::WPARAM wParam,
                                platform::LPARAM lParam);

    // Test hook: starts the thread in place of std::thread; it may throw
    // std::system_error, as the system does when it cannot create a thread.
    // Null restores std::thread. Window thread.
    using ThreadStarter = std::function<std::thread(std::function<void()> work)>;
    static void SetThreadStarter(ThreadStarter starter);

private:
    void Run();
    void Send(const HxwsConfigurationJob &job) const;

    const platform::HWND page;
    const HxwsConfigureFunction configure;
    std::mutex lock; // guards jobs and stopping
    std::condition_variable wake;
    std::deque<HxwsConfigurationJob> jobs;
    bool stopping = false;
    std::thread worker;
};
