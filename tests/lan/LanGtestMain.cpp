// main() of every networked test binary: refuses to run anywhere but inside
// the virtual LAN, so that no broadcast or multicast reaches a real network.
#include "LanEnv.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace
{
constexpr int kRefusedExitCode = 2;
}

int main(int argc, char **argv)
{
    std::string whyNot;
    if (!lan::CurrentLan(&whyNot)) {
        std::fprintf(stderr,
                     "refusing to run: this networked test runs only inside the virtual LAN "
                     "(%s)\n",
                     whyNot.c_str());
        return kRefusedExitCode;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
