/*
 * Checks how camsim's command line becomes options and how those options become simulated devices.
 * Parse feeds an argument list to ParseCommandLine; accepted options then go to the factory
 * functions, whose settings are compared with fixed expected values. The address arithmetic is
 * also tested directly, at the ends of a /24 and of the address space. The refusal tests take the
 * other path: no options come back and an error text must be set. The tests start no process and
 * open no socket of their own.
 */
#include "CommandLine.h"
#include "TextParse.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace
{

// Lets a test leave out `error`: the parser then writes its text to a local string that is
// dropped.
std::optional<CamsimOptions> Parse(std::vector<std::string> args, std::string *error = nullptr)
{
    std::string ignored;
    return ParseCommandLine(std::move(args), error ? error : &ignored);
}

TEST(CamsimCommandLine, DevicesFollowFromTheSmartOptions)
{
    // The list mixes "--option value" with "--option=value" and has an empty password, which is a
    // valid value and not a missing one.
    const auto options =
        Parse({"--smart", "600", "--smart-first-ip=10.77.1.200", "--smart-mac-prefix", "0a:1B:2c",
               "--smart-name", "cam", "--smart-user", "root", "--smart-password", "",
               "--smart-chaos", "--bind", "10.77.1.2", "--seed", "9", "--pace", "0"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->smart.count, 600u);
    EXPECT_TRUE(options->smart.chaos);
    EXPECT_EQ(options->smart.user, "root");
    EXPECT_EQ(options->smart.password, "");
    // The address is held with its first octet highest: 0A.4D.01.02 is 10.77.1.2.
    EXPECT_EQ(options->common.bindAddress, 0x0A4D0102u);
    EXPECT_EQ(options->common.seed, 9u);
    EXPECT_EQ(options->common.pacePerMs, 0);

    // Device 300 crosses into the next /24 over hosts 254, 255 and 0: 10.77.1.200
    // to .253 are devices 0 to 53, 10.77.2.1 is device 54, device 300 is 10.77.2.247.
    const SmartDeviceSettings device = FactorySettings(options->smart, 300);
    // The index 300 is 0x12C, hence the MAC end 00:01:2C; the prefix is turned to upper case. The
    // name counts from one, so cam301, and the gateway is host 254 of the device's own /24, not of
    // the first.
    EXPECT_EQ(device,
              (SmartDeviceSettings{"cam301", "10.77.2.247", 80, 554, "10.77.2.254", "255.255.255.0",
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
    EXPECT_EQ(FactorySettings(options->smart, 0).ip, "10.81.1.10");
    EXPECT_EQ(options->smart.floodPerSecond, 0u);
    EXPECT_EQ(options->smart.floodSeconds, 10u);

    const auto flood = Parse({"--smart-flood", "3500", "--smart-flood-seconds=8"});
    ASSERT_TRUE(flood);
    EXPECT_EQ(flood->smart.floodPerSecond, 3500u);
    EXPECT_EQ(flood->smart.floodSeconds, 8u);
}

TEST(CamsimCommandLine, DeviceAddressesSkipTheNetworkGatewayAndBroadcastHosts)
{
    struct Case {
        const char *name;
        const char *first;
        std::uint32_t index;
        const char *ip;
    };
    const Case cases[] = {
        {"device 0 is the first ip", "10.77.1.10", 0, "10.77.1.10"},
        {"last host of the first /24", "10.77.1.10", 243, "10.77.1.253"},
        {"next /24 starts at host 1", "10.77.1.10", 244, "10.77.2.1"},
        {"a whole /24 holds 253 devices", "1.2.3.1", 253, "1.2.4.1"},
        {"carry into the second octet", "10.77.255.253", 1, "10.78.0.1"},
        {"carry into the first octet", "10.255.255.253", 1, "11.0.0.1"},
        {"last of 10000 smart devices", "10.81.1.10", 9999, "10.81.40.142"},
        {"last of 1024 DH devices", "10.84.1.200", 1023, "10.84.5.211"},
        {"the highest device address", "255.255.255.252", 1, "255.255.255.253"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::FormatIpv4(DeviceAddress(*text::ParseIpv4(c.first), c.index)), c.ip);
    }
    std::string error;
    // From .252 only .252 and .253 are left in the last /24, so 2 devices fit and 3 do not. Two
    // whole networks hold 2 * 253 = 506, so 507 is one too many.
    EXPECT_TRUE(DeviceRangeFits("--x", *text::ParseIpv4("255.255.255.252"), 2, &error));
    EXPECT_FALSE(DeviceRangeFits("--x", *text::ParseIpv4("255.255.255.252"), 3, &error));
    EXPECT_EQ(error, "--x leaves no room for 3 devices");
    EXPECT_FALSE(DeviceRangeFits("--x", *text::ParseIpv4("255.255.254.1"), 507, &error));
}

// Merged lists compare IP and MAC texts across families: at every count, the
// default ranges of two families never share one, and every device is a host
// of its /24 other than the gateway it reports.
TEST(CamsimCommandLine, DefaultRangesOfTheFamiliesNeverMeet)
{
    // For smart, MPEG4, dedicated and DH these are the highest counts the parser takes; one more
    // is refused in RefusesBadOptions and RefusesBadMpeg4Options.
    const auto options = Parse({"--smart", "10000", "--mpeg4", "10000", "--dedicated", "1024",
                                "--dh", "1024", "--onvif", "1024"});
    ASSERT_TRUE(options);
    std::set<std::string> ips;
    std::set<std::string> macs;
    std::size_t devices = 0;
    // The sets are shared by all families, so insert fails on an address or MAC that another
    // family already used.
    const auto add = [&](const std::string &family, const std::string &ip,
                         const std::string &gateway, std::string mac) {
        ++devices;
        const auto address = text::ParseIpv4(ip);
        ASSERT_TRUE(address) << family << " " << ip;
        const std::uint32_t host = *address & 0xFF;
        EXPECT_TRUE(host >= 1 && host <= 253) << family << " " << ip;
        EXPECT_EQ(text::ParseIpv4(gateway), (*address & 0xFFFFFF00) | 254) << family << " " << ip;
        EXPECT_TRUE(ips.insert(ip).second) << family << " " << ip;
        // MPEG4 devices write MACs with dashes. Without one common spelling, a MAC used in two
        // families would pass as two different ones.
        std::replace(mac.begin(), mac.end(), '-', ':');
        EXPECT_TRUE(macs.insert(mac).second) << family << " " << mac;
    };
    for (const auto &d : FactorySettings(options->smart)) {
        add("smart", d.ip, d.gateway, d.mac);
        EXPECT_EQ(d.dns1, d.gateway);
    }
    for (const auto &d : FactorySettings(options->mpeg4))
        add("mpeg4", d.ip, d.gateway, d.mac);
    for (const auto &d : DedicatedFactorySettings(options->dedicated))
        add("dedicated", d.ip, d.gateway, d.mac);
    for (const auto &d : DhFactorySettings(options->dh))
        add("dh", d.ip, d.gateway, d.mac);
    for (const auto &d : OnvifFactorySettings(options->onvif))
        add("onvif", d.ip, d.gateway, d.mac);
    EXPECT_EQ(devices, 23072u);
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
        {"--smart-first-ip", "10.77.1.0"},
        {"--smart-first-ip", "10.77.1.254"},
        {"--smart-first-ip", "10.77.1.255"},
        {"--smart", "2", "--smart-first-ip", "255.255.255.253"},
        {"--smart-mac-prefix", "00:11"},
        {"--smart-mac-prefix", "00-11-22"},
        {"--smart-mac-prefix", "00:11:2g"},
        {"--smart-name", ""},
        {"--smart-name", "a\nb"},
        {"--smart-user", "ad:min"},
        {"--smart-chaos=1"},
        {"--smart-flood", "20001"},
        {"--smart-flood", "-1"},
        {"--smart-flood-seconds", "0"},
        {"--smart-flood-seconds", "61"},
        {"--smart-flood-seconds"},
        {"--dedicated", "1025"},
        {"--dedicated-first-ip", "10.77.1.254"},
        {"--dh", "1025"},
        {"--dh-first-ip", "10.77.1.0"},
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
    // Index 2 is the third device: host 20 + 2 = 22, name door3. Unlike the smart family, this one
    // takes and writes its MAC with dashes.
    EXPECT_EQ(FactorySettings(options->mpeg4, 2),
              (Mpeg4DeviceSettings{"0A-1B-2C-00-00-02", "10.77.2.22", 80, "255.255.255.0",
                                   "10.77.2.254", "door3"}));

    const auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->mpeg4.count, 0u);
    EXPECT_EQ(FactorySettings(defaults->mpeg4, 0),
              (Mpeg4DeviceSettings{"00-22-44-00-00-00", "10.82.1.160", 80, "255.255.255.0",
                                   "10.82.1.254", "imagia1"}));
    EXPECT_EQ(defaults->mpeg4.password, "camsim");
}

TEST(CamsimCommandLine, RefusesBadMpeg4Options)
{
    // The MAC separator is the reverse of the smart family's: colons are refused here and dashes
    // there. A comma is refused in the name and in the user.
    const std::vector<std::vector<std::string>> cases = {
        {"--mpeg4", "10001"},
        {"--mpeg4-mac-prefix", "00:11:22"},
        {"--mpeg4-name", "a,b"},
        {"--mpeg4-user", "ad,min"},
        {"--mpeg4-password", std::string(101, 'p')},
        {"--mpeg4", "2", "--mpeg4-first-ip", "255.255.255.253"},
        {"--mpeg4-first-ip", "10.77.1.255"},
    };
    for (const auto &args : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0] << " " << args.back();
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

} // namespace
