// The time from NexoQuery to 512 devices stored, with camsim playing 512
// smart devices in the virtual LAN's first camera namespace. Each run uses a
// new search object; the query is raised once the service thread has set up
// its sockets and is waiting for replies, the usual case in the program.
#include "ChildProcess.h"
#include "LanEnv.h"
#include "NexoSdk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
// Both the number of devices camsim plays and the count at which a run is complete.
constexpr int kDevices = 512;
constexpr int kRuns = 7;
constexpr auto kSetUpTime = std::chrono::milliseconds(700);
// Counted from the query, so the set-up time is not part of it.
constexpr auto kGiveUp = std::chrono::seconds(5);
constexpr unsigned kNotifyMessage = 0x7E8;

// What one run learns from its notifications. The fields are atomic because the callback writes
// them while OneRun polls; `fullAt` holds clock ticks, and 0 means the table is not full yet.
struct Recorder {
    NexoNotifyTarget target;
    std::atomic<long> count{0};
    std::atomic<Clock::rep> fullAt{0};
};

void Record(NexoNotifyTarget *target, unsigned int, std::uintptr_t wParam, std::intptr_t lParam)
{
    auto *recorder = static_cast<Recorder *>(target->context);
    if (wParam != 1)
        return;
    // Stored before `fullAt`, so that once the polling loop sees a time, the count behind it is
    // already there.
    recorder->count = lParam;
    // The time is taken in the callback, so the 1 ms sleep of the polling loop adds nothing to the
    // result.
    if (lParam == kDevices)
        recorder->fullAt = Clock::now().time_since_epoch().count();
}

// Returns the milliseconds from the query to the full table, or -1 when the run ended with another
// count.
double OneRun()
{
    Recorder recorder;
    recorder.target = {&Record, &recorder};
    NexoObject *object = NexoCreateObject(&recorder.target, kNotifyMessage);
    NexoStartService(object);
    std::this_thread::sleep_for(kSetUpTime);
    const auto raised = Clock::now();
    NexoQuery(object);
    while (recorder.fullAt == 0 && Clock::now() - raised < kGiveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto fullAt = Clock::time_point(Clock::duration(recorder.fullAt.load()));
    const long stored = recorder.count;
    // Released while `recorder` is still in scope, since the object was given a pointer to its
    // target.
    NexoReleaseObject(object);
    if (stored != kDevices) {
        std::printf("  run: only %ld of %d stored\n", stored, kDevices);
        return -1;
    }
    return std::chrono::duration<double, std::milli>(fullAt - raised).count();
}

} // namespace

int main()
{
    std::string whyNot;
    const auto lan = lan::CurrentLan(&whyNot);
    if (!lan) {
        std::fprintf(stderr, "refusing to run outside the virtual LAN: %s\n", whyNot.c_str());
        return 2;
    }
    // One camsim serves all the runs; only the search object is new each time.
    lan::ChildProcess camsim(lan->cams1,
                             {lan->binDir + "/camsim", "--smart", std::to_string(kDevices)});
    if (!camsim.WaitForLine("camsim ready", 5000)) {
        std::fprintf(stderr, "camsim did not start\n");
        return 1;
    }
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = OneRun();
        // Failed runs are left out of the figures, and the printed number of runs shows how many
        // counted.
        if (ms >= 0)
            times.push_back(ms);
    }
    if (times.empty())
        return 1;
    std::sort(times.begin(), times.end());
    // With all 7 runs the median is element 3, the true middle; with 6 it is the upper of the two
    // middle ones.
    std::printf("nexo search: %d devices stored after NexoQuery: median %.0f ms, best %.0f ms, "
                "worst %.0f ms over %zu runs\n",
                kDevices, times[times.size() / 2], times.front(), times.back(), times.size());
    return 0;
}
