// The ONVIF module's options and the first settings of its devices: unique
// endpoints, MACs and ports, and the refusals of values out of range.
#include "CommandLine.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

// Takes the arguments by value so that tests can pass a braced list, which is then moved into the
// parser.
std::optional<CamsimOptions> Parse(std::vector<std::string> args, std::string *error)
{
    return ParseCommandLine(std::move(args), error);
}

TEST(CamsimOnvifOptions, DevicesFollowFromTheOptions)
{
    // With 300 devices the last one has index 299, which makes every carry visible. The list also
    // covers both ways of giving a value, as a separate argument and after "=", and a negative
    // number that must not be taken for an option.
    std::string error;
    const auto options = Parse({"--onvif",
                                "300",
                                "--onvif-first-ip",
                                "10.77.1.200",
                                "--onvif-mac-prefix",
                                "0a:1b:2c",
                                "--onvif-first-port",
                                "9000",
                                "--onvif-name",
                                "door",
                                "--onvif-model",
                                "M1",
                                "--onvif-location",
                                "roof",
                                "--onvif-user",
                                "root",
                                "--onvif-password=secret",
                                "--onvif-clock-offset",
                                "-3600",
                                "--onvif-reboot-seconds",
                                "0",
                                "--onvif-http-digest",
                                "--onvif-chaos"},
                               &error);
    ASSERT_TRUE(options) << error;
    const OnvifOptions &onvif = options->onvif;
    EXPECT_EQ(onvif.user, "root");
    EXPECT_EQ(onvif.password, "secret");
    EXPECT_EQ(onvif.clockOffsetSeconds, -3600);
    EXPECT_EQ(onvif.rebootSeconds, 0u);
    EXPECT_TRUE(onvif.httpDigest);
    EXPECT_TRUE(onvif.chaos);
    const auto devices = OnvifFactorySettings(onvif);
    ASSERT_EQ(devices.size(), 300u);
    const OnvifDeviceSettings &last = devices.back();
    // Index 299 is 12b in hexadecimal and fills the three bytes after the prefix. The endpoint
    // writes it in lower case, the MAC in upper case.
    EXPECT_EQ(last.endpoint, "urn:uuid:6f6e7669-6600-4000-8000-0a1b2c00012b");
    EXPECT_EQ(last.mac, "0A:1B:2C:00:01:2B");
    EXPECT_EQ(last.ip, "10.77.2.246");
    EXPECT_EQ(last.gateway, "10.77.2.254");
    EXPECT_EQ(last.dns, std::vector<std::string>{"10.77.2.254"});
    // Names count from 1 while the port adds the index from 0, so the last device is door300 on
    // port 9000 + 299 = 9299.
    EXPECT_EQ(last.name, "door300");
    EXPECT_EQ(last.hostname, "door300");
    EXPECT_EQ(last.model, "M1");
    EXPECT_EQ(last.location, "roof");
    EXPECT_EQ(last.httpPort, 9299);
    // A set drops duplicates, so equal sizes mean that no two devices share an endpoint.
    std::set<std::string> endpoints;
    for (const auto &device : devices)
        endpoints.insert(device.endpoint);
    EXPECT_EQ(endpoints.size(), devices.size());
}

TEST(CamsimOnvifOptions, DefaultsAreTheDocumentedOnes)
{
    std::string error;
    const auto options = Parse({"--onvif", "1"}, &error);
    ASSERT_TRUE(options) << error;
    const auto device = OnvifFactorySettings(options->onvif).front();
    EXPECT_EQ(device.ip, "10.85.1.10");
    EXPECT_EQ(device.mac, "00:55:88:00:00:00");
    EXPECT_EQ(device.endpoint, "urn:uuid:6f6e7669-6600-4000-8000-005588000000");
    EXPECT_EQ(device.httpPort, 8000);
    // The number is appended even when there is only one device.
    EXPECT_EQ(device.name, "onvif1");
    EXPECT_EQ(options->onvif.password, "camsim");
    EXPECT_FALSE(options->onvif.chaos);
}

TEST(CamsimOnvifOptions, RefusesBadValues)
{
    // Several values lie just past a limit, such as 1025 devices or port 65536. Port 65535 is
    // refused only together with two devices, because the second would need 65536. The first
    // address may not be .254, which the gateway takes, and --onvif-chaos is a switch that accepts
    // no value.
    const std::vector<std::vector<std::string>> cases = {
        {"--onvif", "1025"},
        {"--onvif-first-ip", "10.85.1.254"},
        {"--onvif-mac-prefix", "00-55-88"},
        {"--onvif-first-port", "0"},
        {"--onvif-first-port", "65536"},
        {"--onvif", "2", "--onvif-first-port", "65535"},
        {"--onvif-name", ""},
        {"--onvif-clock-offset", "315360001"},
        {"--onvif-clock-offset", "soon"},
        {"--onvif-reboot-seconds", "61"},
        {"--onvif-chaos=yes"},
    };
    for (const auto &args : cases) {
        std::string error;
        // The last case has a single argument, so args[1] is read only when it exists.
        EXPECT_FALSE(Parse(args, &error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
