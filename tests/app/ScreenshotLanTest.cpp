// `portico --screenshot DIR` as a process in the virtual LAN: it always ends, and its exit
// status says whether its pictures were written. Each case runs a copy of the program in a
// folder of its own, with the skin package the case gives it.
#include "ChildProcess.h"
#include "LanEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr int kExitTimeoutMs = 60000;
// Later than any of these runs may take: a picture taken at this point would mean the run
// did not end by itself.
constexpr const char *kLateSeconds = "120";
// The names the program loads its libraries by.
const char *const kLibraries[] = {NEXOSDK_SONAME, "libSearchLib.so", "libdhnetsdk.so"};
// Each page's picture and the export of its rows, in name order.
const char *const kPictures[] = {"main-0-alldev.csv", "main-0-alldev.png", "main-1-imagia.csv",
                                 "main-1-imagia.png", "main-2-fuho.csv",   "main-2-fuho.png",
                                 "main-3-hxws.csv",   "main-3-hxws.png",   "main-4-dh.csv",
                                 "main-4-dh.png",     "main-5-onvif.csv",  "main-5-onvif.png"};

struct RunResult {
    int exitStatus;
    std::vector<std::string> output; // standard output and standard error
};

class ScreenshotLanTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string whyNot;
        const auto current = lan::CurrentLan(&whyNot);
        ASSERT_TRUE(current) << whyNot;
        lan = *current;
        char pattern[] = "/tmp/portico-shot-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        folder = pattern;
        const fs::path bin = lan.binDir;
        fs::copy_file(bin / "portico", folder / "portico");
        for (const char *library : kLibraries)
            fs::create_symlink(bin / library, folder / library);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void PutSkin(bool damaged)
    {
        if (!damaged) {
            fs::copy_file(fs::path(lan.binDir) / "gantry.db", folder / "gantry.db");
            return;
        }
        std::ofstream(folder / "gantry.db") << "not a skin package";
    }

    // Runs the program's copy in the "pc" namespace, with `preload` loaded first when given.
    RunResult Run(const std::vector<std::string> &options, const std::string &preload = {})
    {
        std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$@\" 2>&1", "sh", "env"};
        if (!preload.empty()) {
            argv.push_back("LD_PRELOAD=" + preload);
            // In a tree built with AddressSanitizer the preloaded library comes before the
            // sanitizer's runtime, which the runtime allows only when told so.
            const char *sanitizer = std::getenv("ASAN_OPTIONS");
            argv.push_back(std::string("ASAN_OPTIONS=") +
                           (sanitizer ? std::string(sanitizer) + ':' : std::string()) +
                           "verify_asan_link_order=0");
        }
        argv.push_back((folder / "portico").string());
        argv.push_back("--screenshot");
        argv.push_back(Shots().string());
        argv.insert(argv.end(), options.begin(), options.end());
        lan::ChildProcess program(lan.pc, argv);
        const int status = program.WaitForExit(kExitTimeoutMs);
        return {status, program.Lines()};
    }

    fs::path Shots() const { return folder / "shots"; }

    std::vector<std::string> WrittenPictures() const
    {
        std::vector<std::string> names;
        std::error_code missing;
        for (const auto &entry : fs::directory_iterator(Shots(), missing))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static bool HasLine(const RunResult &result, const std::string &line)
    {
        return std::find(result.output.begin(), result.output.end(), line) != result.output.end();
    }

    lan::LanEnv lan;
    fs::path folder;
};

TEST_F(ScreenshotLanTest, WritesEveryPictureAndSucceeds)
{
    PutSkin(false);
    const RunResult result = Run({"--after", "1"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(WrittenPictures(),
              std::vector<std::string>(std::begin(kPictures), std::end(kPictures)));
}

// The dedicated page cannot open its endpoint: its plain box is answered on standard error and
// the program ends at once with exit code 0, as it does with a user, without any picture.
TEST_F(ScreenshotLanTest, NetErrorIsAnsweredAndEndsTheRunWithExitCodeZero)
{
    PutSkin(false);
    const RunResult result = Run({"--after", kLateSeconds}, SEARCHLIB_OPEN_FAILS);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(HasLine(result, "portico: Initialize net error!"));
    EXPECT_TRUE(WrittenPictures().empty());
}

// A damaged skin package fails start-up: its error is answered, no window opens, and the run
// fails instead of passing for one without pictures.
TEST_F(ScreenshotLanTest, FailedStartUpFailsTheRun)
{
    PutSkin(true);
    const RunResult result = Run({"--after", "0"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(HasLine(result, "错误: 初始化配置错误!"));
    EXPECT_TRUE(WrittenPictures().empty());
}

} // namespace
