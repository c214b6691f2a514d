// camsim: plays many network cameras on the virtual LAN, each family in its
// own module, all in one poll loop. See docs/camsim.md.
#include "CommandLine.h"
#include "DedicatedFamily.h"
#include "DhFamily.h"
#include "EventLoop.h"
#include "LanGuard.h"
#include "Mpeg4Family.h"
#include "OnvifFamily.h"
#include "Reporter.h"
#include "SmartFamily.h"

#include <cstdio>
#include <memory>

namespace
{

constexpr int kExitFailure = 1;
constexpr int kExitOutsideLan = 2;

// Returns the exit status, so that main can report and leave in one statement.
int Fail(const std::string &message)
{
    std::fprintf(stderr, "camsim: %s\n", message.c_str());
    return kExitFailure;
}

// A family with a count of 0 is never constructed. The order here is the order in which main opens
// the families and adds them to the loop.
std::vector<std::unique_ptr<Family>> EnabledFamilies(const CamsimOptions &options)
{
    std::vector<std::unique_ptr<Family>> families;
    if (options.smart.count > 0)
        families.push_back(std::make_unique<SmartFamily>(options.smart, options.common));
    if (options.mpeg4.count > 0)
        families.push_back(std::make_unique<Mpeg4Family>(options.mpeg4, options.common));
    if (options.dedicated.count > 0)
        families.push_back(std::make_unique<DedicatedFamily>(options.dedicated, options.common));
    if (options.dh.count > 0)
        families.push_back(std::make_unique<DhFamily>(options.dh, options.common));
    if (options.onvif.count > 0)
        families.push_back(std::make_unique<OnvifFamily>(options.onvif, options.common));
    return families;
}

} // namespace

int main(int argc, char **argv)
{
    std::string error;
    const auto options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "camsim: %s\n%s", error.c_str(), kCamsimUsage);
        return kExitFailure;
    }
    if (options->help) {
        std::fputs(kCamsimUsage, stdout);
        return 0;
    }
    // Checked after the help text, which may be shown anywhere, but before any family is opened.
    // The refusal has its own exit status, so a caller can tell it from an ordinary failure.
    if (!InsideVirtualLan(&error)) {
        std::fprintf(stderr, "camsim: refusing to run outside the virtual LAN: %s\n",
                     error.c_str());
        return kExitOutsideLan;
    }
    EventLoop loop;
    if (!loop.InstallSignalHandlers(&error))
        return Fail(error);
    // The vector owns the families and the loop gets bare pointers, so the vector has to live
    // until Run returns.
    const auto families = EnabledFamilies(*options);
    // The first family that cannot open ends the program; those opened before it are destroyed
    // with the vector.
    for (const auto &family : families) {
        if (!family->Open(&error))
            return Fail(error);
        loop.Add(family.get());
    }
    // Printed only once every enabled family is open.
    ReportLine("camsim ready");
    loop.Run();
    return 0;
}
