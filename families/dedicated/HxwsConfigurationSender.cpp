#include "HxwsConfigurationSender.h"

#include <system_error>
#include <utility>

namespace
{

HxwsConfigurationSender::ThreadStarter &StarterOverride()
{
    static HxwsConfigurationSender::ThreadStarter starter;
    return starter;
}

std::thread StartThread(std::function<void()> work)
{
    if (StarterOverride())
        return StarterOverride()(std::move(work));
    return std::thread(std::move(work));
}

} // namespace

HxwsConfigurationSender::HxwsConfigurationSender(platform::HWND page,
                                                 HxwsConfigureFunction configure)
    : page(page), configure(configure)
{
}

HxwsConfigurationSender::~HxwsConfigurationSender()
{
    Stop();
}

bool HxwsConfigurationSender::Queue(HxwsConfigurationJob job)
{
    std::unique_lock guard(lock);
    if (stopping)
        return false;
    jobs.push_back(std::move(job));
    // A started worker stays joinable until Stop joins it, so a second thread is not started
    // beside it.
    if (worker.joinable()) {
        wake.notify_one();
        return true;
    }
    try {
        worker = StartThread([this] { Run(); });
    } catch (const std::system_error &) {
        // The job just added is the last one. It leaves the queue before the lock is released, or
        // a worker started by a later Queue would send it again.
        const HxwsConfigurationJob unsent = std::move(jobs.back());
        jobs.pop_back();
        guard.unlock();
        Send(unsent);
    }
    return true;
}

// In order: the flag, so that no further job starts; the wake, for a thread
// waiting for a job; the join, which waits for a job being sent.
void HxwsConfigurationSender::Stop()
{
    {
        // This scope ends before the join: the worker needs the lock to leave its wait and see the
        // flag.
        std::lock_guard guard(lock);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    if (worker.joinable())
        worker.join();
}

void HxwsConfigurationSender::Run()
{
    for (;;) {
        HxwsConfigurationJob job;
        {
            std::unique_lock guard(lock);
            // The condition is tested before waiting, so a notification sent while the worker was
            // busy is not lost.
            wake.wait(guard, [this] { return stopping || !jobs.empty(); });
            if (stopping)
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        Send(job);
    }
}

void HxwsConfigurationSender::Send(const HxwsConfigurationJob &job) const
{
    auto result = std::make_unique<HxwsConfigurationResult>();
    result->ticket = job.ticket;
    result->device = job.device;
    result->values = job.values;
    result->outcome = SendHxwsConfiguration(job.endpoint, job.device, job.values, configure);
    // A page that closed its queue takes nothing: the record is freed here.
    if (platform::PostWindowMessage(page, kWmHxwsConfigured,
                                    reinterpret_cast<platform::WPARAM>(result.get()), 0))
        result.release();
}

// Call it once per message, since a second call would create a second owner of the same record.
std::unique_ptr<HxwsConfigurationResult>
HxwsConfigurationSender::TakeResult(platform::WPARAM wParam)
{
    return std::unique_ptr<HxwsConfigurationResult>(
        reinterpret_cast<HxwsConfigurationResult *>(wParam));
}

bool HxwsConfigurationSender::FreeUndelivered(platform::UINT message, platform::WPARAM wParam,
                                              platform::LPARAM)
{
    if (message != kWmHxwsConfigured)
        return false;
    TakeResult(wParam);
    return true;
}

void HxwsConfigurationSender::SetThreadStarter(ThreadStarter starter)
{
    StarterOverride() = std::move(starter);
}
