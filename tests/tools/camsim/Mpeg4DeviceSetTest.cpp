/*
 * Checks how a set of simulated MPEG-4 devices carries out decoded commands. Apply finds the
 * device by its MAC, compares the credentials, changes the settings and returns a line for the
 * log, or an empty one when no device is addressed. The tests build requests directly, without the
 * codec, and read the settings back through device().
 */
#include "Mpeg4DeviceSet.h"

#include <gtest/gtest.h>

namespace
{

class CamsimMpeg4DeviceSetTest : public testing::Test
{
protected:
    static Mpeg4DeviceSettings Device(const std::string &mac, const std::string &name)
    {
        return {mac, "10.0.0.1", 80, "255.255.255.0", "10.0.0.254", name};
    }

    // Fills every field whatever the command, so one helper serves them all and the device set has
    // to pick the fields that belong to the command.
    static Mpeg4Request Command(Mpeg4Command command, const std::string &mac,
                                const std::string &user = "admin",
                                const std::string &password = "secret")
    {
        Mpeg4Request request;
        request.command = command;
        request.mac = mac;
        request.user = user;
        request.password = password;
        request.ip = "10.0.0.9";
        request.netmask = "255.0.0.0";
        request.gateway = "10.0.0.1";
        request.newMac = "0A-0B-0C-0D-0E-0F";
        request.newName = "renamed";
        request.httpPort = 8080;
        return request;
    }

    Mpeg4DeviceSet devices{{Device("AA", "cam1"), Device("BB", "cam2")}, "admin", "secret"};
};

TEST_F(CamsimMpeg4DeviceSetTest, EachCommandChangesOnlyTheAddressedDevice)
{
    EXPECT_EQ(devices.Apply(Command(Mpeg4Command::Network, "BB")), "mpeg4 BB: network changed");
    EXPECT_EQ(devices.Apply(Command(Mpeg4Command::Name, "BB")), "mpeg4 BB: name changed");
    EXPECT_EQ(devices.Apply(Command(Mpeg4Command::HttpPort, "BB")), "mpeg4 BB: HTTP port changed");
    // The MAC change comes last because "BB" no longer finds the device afterwards.
    EXPECT_EQ(devices.Apply(Command(Mpeg4Command::Mac, "BB")), "mpeg4 BB: MAC changed");
    EXPECT_EQ(devices.device(1), (Mpeg4DeviceSettings{"0A-0B-0C-0D-0E-0F", "10.0.0.9", 8080,
                                                      "255.0.0.0", "10.0.0.1", "renamed"}));
    EXPECT_EQ(devices.device(0), Device("AA", "cam1"));

    // The device now answers to its new MAC only.
    EXPECT_EQ(devices.Apply(Command(Mpeg4Command::Name, "BB")), "");
    // The line names the MAC the command was sent to, although the restored settings bring "BB"
    // back.
    EXPECT_EQ(devices.Apply(Command(Mpeg4Command::Factory, "0A-0B-0C-0D-0E-0F")),
              "mpeg4 0A-0B-0C-0D-0E-0F: factory settings restored");
    EXPECT_EQ(devices.device(1), Device("BB", "cam2"));
}

TEST_F(CamsimMpeg4DeviceSetTest, RefusedCommandsChangeNothing)
{
    // Wrong credentials give a line, but an unknown MAC gives none. "secre" shows that a password
    // must match whole, and "bb" that the MAC is compared with its case.
    const std::pair<Mpeg4Request, const char *> cases[] = {
        {Command(Mpeg4Command::Name, "BB", "admin", "wrong"),
         "mpeg4 BB: wrong credentials, ignored"},
        {Command(Mpeg4Command::Name, "BB", "root", "secret"),
         "mpeg4 BB: wrong credentials, ignored"},
        {Command(Mpeg4Command::Factory, "BB", "admin", "secre"),
         "mpeg4 BB: wrong credentials, ignored"},
        {Command(Mpeg4Command::Name, "CC"), ""},
        {Command(Mpeg4Command::Name, "bb"), ""},
        {Command(Mpeg4Command::Search, ""), ""},
    };
    for (const auto &[request, line] : cases) {
        EXPECT_EQ(devices.Apply(request), line);
        EXPECT_EQ(devices.device(1), Device("BB", "cam2"));
    }
}

} // namespace
