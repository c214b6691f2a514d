#include "CommandLine.h"

#include <gtest/gtest.h>

namespace
{

std::optional<CamsimOptions> Parse(std::vector<std::string> args, std::string *error = nullptr)
{
    std::string ignored;
    return ParseCommandLine(std::move(args), error ? error : &ignored);
}

TEST(CamsimCommandLine, DevicesFollowFromTheSmartOptions)
{
    const auto options =
        Parse({"--smart", "600", "--smart-first-ip=10.77.1.200", "--smart-mac-prefix", "0a:1B:2c",
               "--smart-name", "cam", "--smart-user", "root", "--smart-password", "",
               "--smart-chaos", "--bind", "10.77.1.2", "--seed", "9", "--pace", "0"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->smart.count, 600u);
    EXPECT_TRUE(options->smart.chaos);
    EXPECT_EQ(options->smart.user, "root");
    EXPECT_EQ(options->smart.password, "");
    EXPECT_EQ(options->common.bindAddress, 0x0A4D0102u);
    EXPECT_EQ(options->common.seed, 9u);
    EXPECT_EQ(options->common.pacePerMs, 0);

    // Device 300 crosses into the next /24: 10.77.1.200 + 300 = 10.77.2.244.
    const SmartDeviceSettings device = FactorySettings(options->smart, 300);
    EXPECT_EQ(device,
              (SmartDeviceSettings{"cam301", "10.77.2.244", 80, 554, "10.77.2.254", "255.255.255.0",
                                   "10.77.2.254", "0.0.0.0", "0A:1B:2C:00:01:2C", 1, "IPC", 1}));
    EXPECT_EQ(FactorySettings(options->smart).size(), 600u);
}

TEST(CamsimCommandLine, DefaultsPlayNoDevice)
{
    const auto options = Parse({});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->smart.count, 0u);
    EXPECT_EQ(options->smart.user, "admin");
    EXPECT_EQ(options->smart.password, "camsim");
    EXPECT_EQ(options->common.bindAddress, 0u);
    EXPECT_EQ(FactorySettings(options->smart, 0).mac, "00:11:22:00:00:00");
    EXPECT_EQ(FactorySettings(options->smart, 0).ip, "10.77.1.10");
}

TEST(CamsimCommandLine, RefusesBadOptions)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--smart"},
        {"--smart", "10001"},
        {"--smart", "-1"},
        {"--smart", "3x"},
        {"--smart-first-ip", "10.77.1"},
        {"--smart-first-ip", "10.77.1.256"},
        {"--smart", "2", "--smart-first-ip", "255.255.255.255"},
        {"--smart-mac-prefix", "00:11"},
        {"--smart-mac-prefix", "00-11-22"},
        {"--smart-mac-prefix", "00:11:2g"},
        {"--smart-name", ""},
        {"--smart-name", "a\nb"},
        {"--smart-user", "ad:min"},
        {"--smart-chaos=1"},
        {"--pace", "1001"},
        {"--bind", "localhost"},
        {"--frobnicate"},
    };
    for (const auto &args : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CamsimCommandLine, DevicesFollowFromTheMpeg4Options)
{
    const auto options = Parse({"--mpeg4", "3", "--mpeg4-first-ip", "10.77.2.20",
                                "--mpeg4-mac-prefix", "0a-1B-2c", "--mpeg4-name", "door",
                                "--mpeg4-user", "root", "--mpeg4-password=", "--mpeg4-chaos"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->mpeg4.count, 3u);
    EXPECT_TRUE(options->mpeg4.chaos);
    EXPECT_EQ(options->mpeg4.user, "root");
    EXPECT_EQ(options->mpeg4.password, "");
    EXPECT_EQ(FactorySettings(options->mpeg4, 2),
              (Mpeg4DeviceSettings{"0A-1B-2C-00-00-02", "10.77.2.22", 80, "255.255.255.0",
                                   "10.77.2.254", "door3"}));

    const auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->mpeg4.count, 0u);
    EXPECT_EQ(FactorySettings(defaults->mpeg4, 0),
              (Mpeg4DeviceSettings{"00-22-44-00-00-00", "10.77.1.160", 80, "255.255.255.0",
                                   "10.77.1.254", "imagia1"}));
    EXPECT_EQ(defaults->mpeg4.password, "camsim");
}

TEST(CamsimCommandLine, RefusesBadMpeg4Options)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--mpeg4", "10001"},
        {"--mpeg4-mac-prefix", "00:11:22"},
        {"--mpeg4-name", "a,b"},
        {"--mpeg4-user", "ad,min"},
        {"--mpeg4-password", std::string(101, 'p')},
        {"--mpeg4", "2", "--mpeg4-first-ip", "255.255.255.255"},
    };
    for (const auto &args : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0] << " " << args.back();
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

} // namespace
