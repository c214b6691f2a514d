/*
 * Runs one worker thread and lets its owner wait for the end with a time limit, which
 * std::thread::join cannot do. ThreadEntry sets exited under exitLock after Run returns;
 * WaitForExit waits for that flag, and Stop joins only once it is set. Start clears the flag
 * before it creates a new thread.
 */
#include "CMyThread.h"

#include <chrono>
#include <system_error>

namespace nexo
{

namespace
{

using Clock = std::chrono::steady_clock;
constexpr auto kSleepStep = std::chrono::milliseconds(10);

} // namespace

CMyThread::~CMyThread()
{
    if (thread && thread->joinable())
        thread->detach();
}

int CMyThread::ThreadEntry(CMyThread *self)
{
    const int result = self->Run();
    {
        std::lock_guard lock(self->exitLock);
        self->exited = true;
    }
    self->exitSignal.notify_all();
    return result;
}

bool CMyThread::Start()
{
    if (thread)
        return false;
    running = 1;
    {
        std::lock_guard lock(exitLock);
        exited = false;
    }
    try {
        thread.emplace(&CMyThread::ThreadEntry, this);
    } catch (const std::system_error &) {
        thread.reset();
        return false;
    }
    return true;
}

void CMyThread::Stop(int milliseconds)
{
    running = 0;
    if (!thread || !WaitForExit(milliseconds))
        return;
    // The flag is already set, so the join waits only for ThreadEntry's last few steps.
    thread->join();
    thread.reset();
}

bool CMyThread::WaitForExit(int milliseconds)
{
    if (!thread)
        return true;
    std::unique_lock lock(exitLock);
    // The predicate also covers a thread that ended before the wait began.
    return exitSignal.wait_for(lock, std::chrono::milliseconds(milliseconds),
                               [this] { return exited; });
}

void CMyThread::SleepWhileRunning(int milliseconds)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (running.load() != 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(kSleepStep);
}

} // namespace nexo
