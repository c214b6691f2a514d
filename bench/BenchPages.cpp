// The five list pages end to end: the main window as the program composes it
// (the application object's start-up, CPorticoDlg with the program's list
// pages, offscreen), with camsim playing N devices of each family in the
// first camera namespace of the virtual LAN, in four address ranges that
// cannot overlap. One N per process, so that the peak RSS is that of N:
//
//   bench_pages N
//
// A 1 ms heartbeat on the window thread measures the longest stall and polls
// the row count of every list. Printed: the longest stall, the window
// thread's CPU time per device, the time from the window's creation until
// each family's list is complete beside its floor, the all-devices list at
// its fill against the devices played, and the peak RSS, each beside its
// target. The last line is the row of bench/run's growth table.
#include "CAllDeviceDlg.h"
#include "CAppConfig.h"
#include "CDHDlg.h"
#include "CFuhoDlg.h"
#include "CHxwsDlg.h"
#include "CImagiaDlg.h"
#include "CPorticoApp.h"
#include "CPorticoDlg.h"
#include "ChildProcess.h"
#include "DialogItems.h"
#include "LanEnv.h"
#include "ProgramFamilies.h"
#include "SkinKit.h"

#include <QAbstractItemView>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kMaxDevices = 1024;
// NexoSdk's device table: the smart page lists at most this many.
constexpr int kSmartTableSize = 512;
// camsim's answers per millisecond, passed explicitly so that the floors hold.
constexpr int kPacePerMs = 3;
// The MPEG4 receiver pauses this long after every datagram.
constexpr double kMpeg4PauseMs = 10;
// The all-devices collection time; it covers the MPEG4 floor up to 700 devices.
constexpr int kRefreshTimeSeconds = 7;
// A list still incomplete this long after the collection time is given up.
constexpr auto kGiveUpAfterRefresh = std::chrono::seconds(10);
// After its fill the all-devices list counts as settled once its row count has
// not changed for this long; the run goes on until then, so that the layout
// and paint that follow the fill are measured too.
constexpr auto kSettleTime = std::chrono::milliseconds(500);
constexpr int kHeartbeatMs = 1;
constexpr int kCalibrationMs = 1000;
constexpr int kReadyTimeoutMs = 10000;
constexpr int kMsPerSecond = 1000;
constexpr long kKilobytesPerMegabyte = 1024;
constexpr double kUsPerMs = 1000;
constexpr double kNsPerMs = 1000000;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Targets, printed beside the figures.
constexpr double kStallTargetMs = 16;
constexpr double kStallLimitMs = 50;
constexpr double kNearFloorMs = 500;
constexpr double kMpeg4NearFloorMs = 1000;
constexpr long kRssTargetMegabytes = 80;

struct PlayedFamily {
    const char *name;
    const char *option;
    const char *firstIp;
    int listId;
    int pageIndex; // navigation index
};

// In the order of camsim's options; the ranges hold 1024 devices each.
constexpr std::array<PlayedFamily, 4> kFamilies{{
    {"smart", "--smart", "10.78.0.10", CFuhoDlg::IDC_LIST, 2},
    {"mpeg4", "--mpeg4", "10.79.0.10", CImagiaDlg::IDC_DEVICE_LIST, 1},
    {"dedicated", "--dedicated", "10.80.0.10", CHxwsDlg::IDC_DEVICE_LIST, 3},
    {"dh", "--dh", "10.81.0.10", CDHDlg::IDC_DEVICE_LIST, 4},
}};
constexpr std::size_t kSmart = 0;
constexpr std::size_t kMpeg4 = 1;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * kMsPerSecond + double(now.tv_nsec) / kNsPerMs;
}

long PeakRssMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / kKilobytesPerMegabyte;
}

constexpr char kRangeStart[] = "(0 to ";

// The most devices of each family camsim plays, read from its usage text;
// kMaxDevices where the usage names no lower limit.
std::array<int, 4> CamsimLimits(const lan::LanEnv &env)
{
    std::array<int, 4> limits{};
    limits.fill(kMaxDevices);
    lan::ChildProcess help(env.cams1, {lan::CamsimPath(env), "--help"});
    help.WaitForExit(kReadyTimeoutMs);
    for (const std::string &line : help.Lines()) {
        for (std::size_t family = 0; family < kFamilies.size(); ++family) {
            // A usage line such as "  --dh N   number of DH devices (0 to 1024)".
            const std::string option = std::string(kFamilies[family].option) + " N ";
            const std::string::size_type named = line.find(option);
            const std::string::size_type range = line.find(kRangeStart, named);
            if (named == std::string::npos || range == std::string::npos)
                continue;
            const int limit = std::atoi(line.c_str() + range + std::strlen(kRangeStart));
            if (limit > 0)
                limits[family] = std::min(kMaxDevices, limit);
        }
    }
    return limits;
}

// The heartbeat alone, in an idle event loop on the window thread.
struct Calibration {
    double beatCpuMs = 0;
    double longestStallMs = 0;
};

// What the heartbeat costs by itself: the part of the figures that is not the
// pages'. Measured before and after the window's run, as the load of the
// machine may change.
Calibration CalibrateHeartbeat()
{
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(kHeartbeatMs);
    int beats = 0;
    std::optional<Clock::time_point> last;
    double longestGapMs = 0;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        if (last)
            longestGapMs = std::max(longestGapMs, Ms(now - *last).count());
        last = now;
        ++beats;
    });
    QEventLoop idle;
    QTimer::singleShot(kCalibrationMs, &idle, &QEventLoop::quit);
    const double cpuBefore = ThreadCpuMs();
    beat.start();
    idle.exec();
    beat.stop();
    return {(ThreadCpuMs() - cpuBefore) / std::max(beats, 1), longestGapMs - kHeartbeatMs};
}

// One list as the heartbeat watches it.
struct ListWatch {
    const char *name = "";
    int listId = 0;
    int target = 0;
    double floorMs = 0;
    QPointer<QAbstractItemView> view;
    int rows = 0;
    int maxRows = 0;
    std::optional<Clock::time_point> completeAt;
    // For the all-devices list: its first rows (the fill) and the last change of its count.
    std::optional<Clock::time_point> firstRowsAt;
    int firstRows = 0;
    Clock::time_point changedAt;
};

// Watches the main window from its creation: the heartbeat records the gaps
// between its beats and polls the lists until every one is complete or given
// up, then closes the window.
class PageProbe : public QObject
{
public:
    explicit PageProbe(const std::array<int, 4> &played);

    // The heartbeat's own cost, measured without the window.
    void SetCalibrations(const Calibration &before, const Calibration &after)
    {
        calibrations = {before, after};
    }
    // From the window's creation on.
    void Watch(CPorticoDlg *window);
    bool Watched() const { return createdAt.has_value(); }
    // After the window is destroyed.
    void Closed() { shutDownMs = Ms(Clock::now() - closedAt).count(); }

    void Report(int devicesPerFamily) const;

    int messageBoxes = 0;

private:
    void OnBeat();
    void Poll(Clock::time_point now);
    bool Finished(Clock::time_point now) const;
    double SinceCreation(Clock::time_point at) const { return Ms(at - *createdAt).count(); }
    // The window thread's CPU time less the heartbeat's own, as calibrated.
    double NetCpuMs() const;
    double BeatCpuMs() const { return (calibrations[0].beatCpuMs + calibrations[1].beatCpuMs) / 2; }
    void PrintGrowthRow(int devicesPerFamily) const;

    std::array<int, 4> played;
    int devicesPlayed = 0;
    QTimer beat;
    QPointer<CPorticoDlg> dialog;
    std::array<ListWatch, 5> lists;
    std::optional<Clock::time_point> createdAt;
    std::optional<Clock::time_point> lastBeat;
    std::optional<Clock::time_point> firstBeat;
    Clock::time_point longestGapAt;
    Clock::time_point closedAt;
    double longestGapMs = 0;
    int beats = 0;
    int lateBeats = 0;
    int veryLateBeats = 0;
    double cpuAtCreation = 0;
    double cpuMs = 0;
    double runMs = 0;
    double shutDownMs = 0;
    std::array<Calibration, 2> calibrations;
};

PageProbe::PageProbe(const std::array<int, 4> &playedDevices)
    : played(playedDevices), devicesPlayed(std::accumulate(played.begin(), played.end(), 0))
{
    int allTarget = 0;
    for (std::size_t family = 0; family < kFamilies.size(); ++family) {
        ListWatch &watch = lists[family];
        watch.name = kFamilies[family].name;
        watch.listId = kFamilies[family].listId;
        watch.target =
            family == kSmart ? std::min(played[family], kSmartTableSize) : played[family];
        watch.floorMs =
            family == kMpeg4 ? played[family] * kMpeg4PauseMs : double(watch.target) / kPacePerMs;
        allTarget += watch.target;
    }
    ListWatch &all = lists.back();
    all.name = "all devices";
    all.listId = CAllDeviceDlg::IDC_DEVICE_LIST;
    all.target = allTarget;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(kHeartbeatMs);
    connect(&beat, &QTimer::timeout, this, [this] { OnBeat(); });
}

void PageProbe::Watch(CPorticoDlg *window)
{
    dialog = window;
    createdAt = Clock::now();
    cpuAtCreation = ThreadCpuMs();
    beat.start();
}

void PageProbe::OnBeat()
{
    const Clock::time_point now = Clock::now();
    // The gap before the window's first beat is its start-up, not a stall.
    if (firstBeat) {
        const double gapMs = Ms(now - *lastBeat).count();
        if (gapMs > longestGapMs) {
            longestGapMs = gapMs;
            longestGapAt = now;
        }
        lateBeats += gapMs - kHeartbeatMs > kStallTargetMs;
        veryLateBeats += gapMs - kHeartbeatMs > kStallLimitMs;
    }
    lastBeat = now;
    ++beats;
    if (!firstBeat)
        firstBeat = now;
    Poll(now);
    if (!Finished(now))
        return;
    cpuMs = ThreadCpuMs() - cpuAtCreation;
    runMs = SinceCreation(now);
    beat.stop();
    closedAt = Clock::now();
    dialog->reject();
}

void PageProbe::Poll(Clock::time_point now)
{
    for (std::size_t index = 0; index < lists.size(); ++index) {
        ListWatch &watch = lists[index];
        if (!watch.view) {
            const std::size_t pageIndex = index < kFamilies.size() ? kFamilies[index].pageIndex : 0;
            IListPage *page =
                pageIndex < dialog->listPages.size() ? dialog->listPages[pageIndex] : nullptr;
            if (!page || !page->Widget())
                continue;
            watch.view =
                qobject_cast<QAbstractItemView *>(GetDlgItem(page->Widget(), watch.listId));
        }
        if (!watch.view || !watch.view->model())
            continue;
        const int rows = watch.view->model()->rowCount();
        if (rows != watch.rows)
            watch.changedAt = now;
        watch.rows = rows;
        watch.maxRows = std::max(watch.maxRows, rows);
        if (rows > 0 && !watch.firstRowsAt) {
            watch.firstRowsAt = now;
            watch.firstRows = rows;
        }
        if (rows >= watch.target && !watch.completeAt)
            watch.completeAt = now;
    }
}

bool PageProbe::Finished(Clock::time_point now) const
{
    if (now - *createdAt > std::chrono::seconds(kRefreshTimeSeconds) + kGiveUpAfterRefresh)
        return true;
    for (std::size_t index = 0; index < kFamilies.size(); ++index) {
        if (!lists[index].completeAt)
            return false;
    }
    const ListWatch &all = lists.back();
    return all.firstRowsAt && now - all.changedAt > kSettleTime;
}

double PageProbe::NetCpuMs() const
{
    return cpuMs - BeatCpuMs() * beats;
}

const char *Verdict(bool met)
{
    return met ? "PASS" : "FAIL";
}

void PageProbe::Report(int devicesPerFamily) const
{
    std::printf("pages N=%d: camsim plays smart %d, mpeg4 %d, dedicated %d, dh %d (pace %d/ms); "
                "all-devices collection time %d s\n",
                devicesPerFamily, played[0], played[1], played[2], played[3], kPacePerMs,
                kRefreshTimeSeconds);
    std::printf("  window shown %.0f ms after its creation; measured for %.2f s\n",
                SinceCreation(*firstBeat), runMs / kMsPerSecond);
    const double stallMs = longestGapMs - kHeartbeatMs;
    std::printf("  longest stall %.1f ms, at %.2f s (target <= %.0f ms, never > %.0f ms: %s); "
                "beats later than %.0f ms: %d, later than %.0f ms: %d, of %d; "
                "the heartbeat alone stalls %.1f ms before, %.1f ms after\n",
                stallMs, SinceCreation(longestGapAt) / kMsPerSecond, kStallTargetMs, kStallLimitMs,
                Verdict(stallMs <= kStallTargetMs), kStallTargetMs, lateBeats, kStallLimitMs,
                veryLateBeats, beats, calibrations[0].longestStallMs,
                calibrations[1].longestStallMs);
    std::printf("  window thread CPU %.0f ms: %.1f us per device; net of the heartbeat's %.0f ms "
                "(%.1f us per beat, %.1f before and %.1f after) %.0f ms: %.1f us per device "
                "(target: flat across N, judged by bench/run's growth table)\n",
                cpuMs, cpuMs * kUsPerMs / devicesPlayed, BeatCpuMs() * beats,
                BeatCpuMs() * kUsPerMs, calibrations[0].beatCpuMs * kUsPerMs,
                calibrations[1].beatCpuMs * kUsPerMs, NetCpuMs(),
                NetCpuMs() * kUsPerMs / devicesPlayed);
    for (std::size_t index = 0; index < kFamilies.size(); ++index) {
        const ListWatch &watch = lists[index];
        const double targetMs =
            watch.floorMs + (index == kMpeg4 ? kMpeg4NearFloorMs : kNearFloorMs);
        if (!watch.completeAt) {
            std::printf("  %-9s INCOMPLETE: %d of %d rows when given up (floor %.2f s)\n",
                        watch.name, watch.rows, watch.target, watch.floorMs / kMsPerSecond);
            continue;
        }
        const double ms = SinceCreation(*watch.completeAt);
        std::printf("  %-9s %4d rows after %.2f s, floor %.2f s, ratio %.1f "
                    "(target <= %.2f s: %s)%s\n",
                    watch.name, watch.target, ms / kMsPerSecond, watch.floorMs / kMsPerSecond,
                    ms / watch.floorMs, targetMs / kMsPerSecond, Verdict(ms <= targetMs),
                    watch.maxRows > watch.target ? "; MORE rows than devices" : "");
    }
    const ListWatch &all = lists.back();
    if (all.firstRowsAt) {
        std::printf("  all devices: %d of %d rows at its fill, %.2f s after creation "
                    "(target: all: %s)%s\n",
                    all.rows, all.target, SinceCreation(*all.firstRowsAt) / kMsPerSecond,
                    Verdict(all.rows == all.target),
                    all.firstRows != all.rows ? " (its rows came in more than one step)" : "");
    } else {
        std::printf("  all devices: NOT filled when given up (target: all: FAIL)\n");
    }
    const long rss = PeakRssMegabytes();
    std::printf("  peak RSS %ld MB (target <= %ld MB: %s); the window closed and was destroyed "
                "in %.0f ms; message boxes: %d\n",
                rss, kRssTargetMegabytes, Verdict(rss <= kRssTargetMegabytes), shutDownMs,
                messageBoxes);
    PrintGrowthRow(devicesPerFamily);
}

// N, longest stall in ms, CPU per device in us, the net CPU time in ms, the
// four completion times in s ("-" when incomplete), the all-devices rows of
// their target, peak RSS in MB.
void PageProbe::PrintGrowthRow(int devicesPerFamily) const
{
    std::printf("growth row: %d %d %.1f %.1f %.1f", devicesPerFamily, devicesPlayed,
                longestGapMs - kHeartbeatMs, cpuMs * kUsPerMs / devicesPlayed, NetCpuMs());
    for (std::size_t index = 0; index < kFamilies.size(); ++index) {
        const ListWatch &watch = lists[index];
        if (watch.completeAt)
            std::printf(" %.2f", SinceCreation(*watch.completeAt) / kMsPerSecond);
        else
            std::printf(" -");
    }
    std::printf(" %d/%d %ld\n", lists.back().rows, lists.back().target, PeakRssMegabytes());
}

} // namespace

int main(int argc, char **argv)
{
    const int devicesPerFamily = argc == 2 ? std::atoi(argv[1]) : 0;
    if (devicesPerFamily < 1 || devicesPerFamily > kMaxDevices) {
        std::fprintf(stderr, "usage: bench_pages N (1 to %d devices of each family)\n",
                     kMaxDevices);
        return kExitUsage;
    }
    std::string whyNot;
    const auto lan = lan::CurrentLan(&whyNot);
    if (!lan) {
        std::fprintf(stderr, "refusing to run outside the virtual LAN: %s\n", whyNot.c_str());
        return kExitUsage;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const std::array<int, 4> limits = CamsimLimits(*lan);
    std::array<int, 4> played{};
    std::vector<std::string> camsimArgs{lan::CamsimPath(*lan), "--pace",
                                        std::to_string(kPacePerMs)};
    for (std::size_t family = 0; family < kFamilies.size(); ++family) {
        const PlayedFamily &spec = kFamilies[family];
        played[family] = std::min(devicesPerFamily, limits[family]);
        if (played[family] < devicesPerFamily)
            std::printf("pages: camsim plays at most %d %s devices\n", limits[family], spec.name);
        camsimArgs.insert(camsimArgs.end(), {spec.option, std::to_string(played[family]),
                                             std::string(spec.option) + "-first-ip", spec.firstIp});
    }
    lan::ChildProcess camsim(lan->cams1, camsimArgs);
    if (!camsim.WaitForLine("camsim ready", kReadyTimeoutMs)) {
        std::fprintf(stderr, "camsim did not start\n");
        return kExitFailure;
    }

    PageProbe *probe = nullptr;
    CPorticoApp app(argc, argv, [&probe] {
        // Start-up has read the settings by now; the collection time must
        // cover the MPEG4 floor.
        CAppConfig::GetInstance()->refreshTime = kRefreshTimeSeconds;
        auto dialog = std::make_unique<CPorticoDlg>(NavigationPages(ProgramFamilies()));
        probe->Watch(dialog.get());
        return dialog;
    });
    PageProbe pageProbe(played);
    probe = &pageProbe;
    platform::skin::SetMessageBoxHook(
        [probe](QWidget *, const QString &text, const QString &caption, unsigned) {
            ++probe->messageBoxes;
            std::fprintf(stderr, "message box: %s: %s\n", qPrintable(caption), qPrintable(text));
            return platform::skin::kResultOk;
        });
    const Calibration before = CalibrateHeartbeat();
    app.InitInstance();
    pageProbe.Closed();
    pageProbe.SetCalibrations(before, CalibrateHeartbeat());
    app.ExitInstance();
    platform::skin::SetMessageBoxHook({});
    camsim.Stop();
    if (!pageProbe.Watched()) {
        std::fprintf(stderr, "the main window was never created\n");
        return kExitFailure;
    }
    pageProbe.Report(devicesPerFamily);
    return 0;
}
