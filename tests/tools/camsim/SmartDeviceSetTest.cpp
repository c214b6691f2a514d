/*
 * Tests how a set of simulated devices carries out decoded commands. Requests pass through the
 * real decoder first, then Apply finds the device by MAC, checks the credentials and returns the
 * log line, while the settings are read back to see what changed. The fixture builds a new pair of
 * devices for every test, so changes do not leak from one test to the next.
 */
#include "SmartDeviceSet.h"
#include "SmartCodec.h"
#include "WireBytes.h"

#include <gtest/gtest.h>

namespace
{

// Base64 of "admin:secret" and of "admin:wrong".
const std::string kRight = "YWRtaW46c2VjcmV0";
const std::string kWrong = "YWRtaW46d3Jvbmc=";

class CamsimSmartDeviceSetTest : public testing::Test
{
protected:
    static SmartDeviceSettings Device(const std::string &name, const std::string &mac)
    {
        return {name, "10.0.0.1", 80, 554, "g", "m", "d1", "d2", mac, 1, "T", 1};
    }

    static SmartRequest Command(std::uint32_t code, const std::string &credentials,
                                const std::string &mac)
    {
        return *smart::DecodeRequest(WirePreamble() + WireItem(code, credentials + "," + mac));
    }

    // Changes name, IP and, by default, the HTTP port from 80 to 81. The MAC stays the same in
    // both halves, so the device can still be addressed afterwards. The "x" halves do not match
    // the current values, which does not hinder the update.
    static SmartRequest Rename(const std::string &credentials, const std::string &mac,
                               const std::string &name, const std::string &port = "80,81")
    {
        return *smart::DecodeRequest(
            WirePreamble() + WireItem(5, credentials + "," + mac) + WireItem(501, "x," + name) +
            WireItem(502, "x,10.0.0.9") + WireItem(503, port) + WireItem(504, "554,554") +
            WireItem(505, "g,g") + WireItem(506, "m,m") + WireItem(507, "d1,d1") +
            WireItem(508, "d2,d2") + WireItem(509, mac + "," + mac) + WireItem(510, "1,1"));
    }

    SmartDeviceSet devices{{Device("cam1", "AA"), Device("cam2", "BB")}, "admin", "secret"};
};

TEST_F(CamsimSmartDeviceSetTest, UpdateChangesOnlyTheAddressedDevice)
{
    EXPECT_EQ(devices.Apply(Rename(kRight, "BB", "renamed")), "smart BB: update applied");
    EXPECT_EQ(devices.device(1).name, "renamed");
    EXPECT_EQ(devices.device(1).ip, "10.0.0.9");
    EXPECT_EQ(devices.device(1).httpPort, 81);
    EXPECT_EQ(devices.device(0), Device("cam1", "AA"));
}

TEST_F(CamsimSmartDeviceSetTest, RefusedCommandsChangeNothing)
{
    // Credentials that are not Base64 count as wrong ones, not as a malformed update. A MAC that
    // belongs to no device gives an empty line, and "bb" shows that the comparison respects case.
    const std::pair<SmartRequest, const char *> cases[] = {
        {Rename(kWrong, "BB", "renamed"), "smart BB: wrong credentials, ignored"},
        {Rename("not base64!", "BB", "renamed"), "smart BB: wrong credentials, ignored"},
        {Command(12, kWrong, "BB"), "smart BB: wrong credentials, ignored"},
        {Rename(kRight, "BB", "renamed", "80,99999"), "smart BB: malformed update, ignored"},
        {Rename(kRight, "CC", "renamed"), ""},
        {Rename(kRight, "bb", "renamed"), ""},
    };
    for (const auto &[request, line] : cases) {
        EXPECT_EQ(devices.Apply(request), line);
        EXPECT_EQ(devices.device(1), Device("cam2", "BB"));
    }
}

TEST_F(CamsimSmartDeviceSetTest, DefaultAndRestoreBringBackTheFirstSettings)
{
    // The update comes first so that there is something to undo. The second pass relies on the
    // first having restored the device.
    for (std::uint32_t code : {10u, 12u}) {
        ASSERT_EQ(devices.Apply(Rename(kRight, "AA", "renamed")), "smart AA: update applied");
        const std::string line = devices.Apply(Command(code, kRight, "AA"));
        EXPECT_EQ(line, code == 10 ? "smart AA: restore" : "smart AA: default");
        EXPECT_EQ(devices.device(0), Device("cam1", "AA"));
    }
}

TEST_F(CamsimSmartDeviceSetTest, RebootIsReportedAndKeepsTheSettings)
{
    ASSERT_EQ(devices.Apply(Rename(kRight, "AA", "renamed")), "smart AA: update applied");
    EXPECT_EQ(devices.Apply(Command(8, kRight, "AA")), "smart AA: reboot");
    // The new name must survive, which sets a reboot apart from restore and default.
    EXPECT_EQ(devices.device(0).name, "renamed");
}

TEST(CamsimSmartDeviceSet, EmptyPasswordMatchesUserAndColon)
{
    // With an empty password the colon still belongs to the expected credentials, so "admin:" has
    // to match.
    SmartDeviceSet devices({{"c", "i", 80, 554, "g", "m", "d", "d", "AA", 1, "T", 1}}, "admin", "");
    // Base64 of "admin:".
    EXPECT_EQ(devices.Apply(*smart::DecodeRequest(WirePreamble() + WireItem(8, "YWRtaW46,AA"))),
              "smart AA: reboot");
}

} // namespace
