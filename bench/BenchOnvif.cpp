// The time until N ONVIF devices are listed and described, with camsim
// playing them in the virtual LAN's first camera namespace: Portico's ONVIF
// search (its discovery, found-device rules and device-service client, as the
// page runs them) from its Probe, and beside it, in the same LAN, the npm
// package onvif's discovery plus GetDeviceInformation for every device
// (tests/onvif-peers/onvif-check.js), from that script's start.
//
//   bench_onvif N PEERS_DIR     inside the virtual LAN only
#include "ChildProcess.h"
#include "LanEnv.h"
#include "OnvifScan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

using namespace std::chrono_literals;

constexpr int kReadyTimeoutMs = 10000;
// Longer than camsim's Hello delays, so that every device is found by the Probe.
constexpr auto kHellosOver = 1500ms;
constexpr auto kGiveUp = 15s;
constexpr int kNodeWaitMs = 5000;
constexpr std::size_t kLineBytes = 4096;

struct Figures {
    double listedSeconds = -1;
    double describedSeconds = -1;
    std::size_t listed = 0;
    std::size_t described = 0;
};

Figures RunPortico(std::size_t devices)
{
    Figures figures;
    OnvifScan scan({QStringLiteral("admin"), QStringLiteral("camsim")});
    if (!scan.Open())
        return figures;
    QElapsedTimer clock;
    clock.start();
    scan.Probe();
    scan.PumpUntil(
        [&] {
            if (figures.listedSeconds < 0 && scan.found().size() >= devices)
                figures.listedSeconds = double(clock.nsecsElapsed()) / 1e9;
            return scan.described() + scan.refused() >= devices;
        },
        kGiveUp);
    figures.describedSeconds = double(clock.nsecsElapsed()) / 1e9;
    figures.listed = scan.found().size();
    figures.described = scan.described();
    return figures;
}

// The npm client's figure: the milliseconds of its "all answered at" line.
Figures RunNpm(std::size_t devices, const std::string &peers)
{
    Figures figures;
    setenv("NODE_PATH", (peers + "/node_modules").c_str(), 1);
    const std::string command =
        "node " PORTICO_ONVIF_CHECK " --devices " + std::to_string(devices) +
        " --password camsim --expect described --wait-ms " + std::to_string(kNodeWaitMs);
    std::FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return figures;
    char line[kLineBytes];
    while (std::fgets(line, sizeof line, pipe)) {
        unsigned long discovered = 0;
        unsigned long described = 0;
        double ms = 0;
        const char *answered = std::strstr(line, "all answered at ");
        if (std::sscanf(line, "onvif: discovered %lu, described %lu,", &discovered, &described) ==
                2 &&
            answered && std::sscanf(answered, "all answered at %lf ms", &ms) == 1) {
            figures.listed = discovered;
            figures.described = described;
            figures.describedSeconds = ms / 1e3;
        }
    }
    pclose(pipe);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    std::string whyNot;
    const auto env = lan::CurrentLan(&whyNot);
    if (!env || argc != 3) {
        std::fprintf(stderr, "bench_onvif N PEERS_DIR, inside the virtual LAN only (%s)\n",
                     whyNot.c_str());
        return 2;
    }
    const std::size_t devices = std::strtoul(argv[1], nullptr, 10);
    QCoreApplication application(argc, argv);
    lan::ChildProcess camsim(env->cams1, {lan::CamsimPath(*env), "--onvif", argv[1]});
    if (!camsim.WaitForLine("camsim ready", kReadyTimeoutMs)) {
        std::fprintf(stderr, "bench_onvif: camsim did not start\n");
        return 1;
    }
    OnvifScan idle({});
    idle.PumpUntil([] { return false; }, kHellosOver);
    const Figures portico = RunPortico(devices);
    const Figures npm = RunNpm(devices, argv[2]);
    std::printf("onvif N=%zu: portico listed %zu in %.2f s, described %zu in %.2f s; "
                "npm onvif described %zu of %zu in %.2f s; npm/portico %.2f\n",
                devices, portico.listed, portico.listedSeconds, portico.described,
                portico.describedSeconds, npm.described, npm.listed, npm.describedSeconds,
                portico.describedSeconds > 0 ? npm.describedSeconds / portico.describedSeconds
                                             : 0.0);
    std::printf("onvif row: %zu %.3f %.3f %zu %.3f %zu\n", devices, portico.listedSeconds,
                portico.describedSeconds, portico.described, npm.describedSeconds, npm.described);
    camsim.Stop();
    return 0;
}
