/*
 * Tests the list of found cameras and the commands that track changes to them. Discovery adds or
 * updates an entry under its endpoint, a later reading fills in the details, and lookups by MAC
 * and IP have to follow both. The change tests build a command with its expected values, start a
 * watch on it and feed in readings until one settles the outcome. Times are passed in as plain
 * numbers, so nothing waits.
 */
#include "OnvifChanges.h"
#include "OnvifFoundDevices.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// The same n gives the same endpoint and address, so a repeated call stands for hearing the same
// camera again. For n = 1 the endpoint ends in 000000000001 and the port is 8001. The source
// address is shared, so entries can be told apart only by endpoint.
OnvifDeviceInfo Discovered(int n, const QString &xaddr = {})
{
    OnvifDeviceInfo device;
    device.endpoint = u"urn:uuid:00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0'));
    device.sourceIp = u"10.77.1.2"_s;
    device.xaddr =
        xaddr.isEmpty() ? u"http://10.77.1.2:%1/onvif/device_service"_s.arg(8000 + n) : xaddr;
    device.scopeName = u"cam %1"_s.arg(n);
    return device;
}

// Clears the scope name because a reading does not supply it; the tests can then see whether the
// list keeps the one from discovery.
OnvifDeviceInfo Read(const OnvifDeviceInfo &discovered, const QString &mac, const QString &ip)
{
    OnvifDeviceInfo reading = discovered;
    reading.scopeName.clear();
    reading.mac = mac;
    reading.ip = ip;
    reading.prefixLength = 24;
    reading.described = true;
    return reading;
}

TEST(OnvifFoundDevices, OneEntryPerEndpointInOrderOfDiscovery)
{
    OnvifFoundDevices found;
    EXPECT_EQ(found.Discovered(Discovered(1)), OnvifFoundDevices::Heard::kNew);
    EXPECT_EQ(found.Discovered(Discovered(2)), OnvifFoundDevices::Heard::kNew);
    EXPECT_EQ(found.Discovered(Discovered(1)), OnvifFoundDevices::Heard::kKnown);
    // A changed service address counts as moved, and so does a higher metadata version at the same
    // address. Both update the entry in place, so the size stays 2.
    EXPECT_EQ(found.Discovered(Discovered(1, u"http://10.77.1.2:9/x"_s)),
              OnvifFoundDevices::Heard::kMoved);
    OnvifDeviceInfo newer = Discovered(2);
    newer.metadataVersion = 2;
    EXPECT_EQ(found.Discovered(newer), OnvifFoundDevices::Heard::kMoved);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].xaddr, u"http://10.77.1.2:9/x"_s);
    EXPECT_EQ(found.IndexOf(Discovered(2).endpoint), 1);
}

TEST(OnvifFoundDevices, ReadingKeepsDiscoveryAndIsFoundByMacAndIp)
{
    OnvifFoundDevices found;
    found.Discovered(Discovered(1));
    // Before it is read the camera is found by its discovery address.
    EXPECT_NE(found.Find(QString(), u"10.77.1.2"_s), nullptr);
    EXPECT_EQ(found.Described(Read(Discovered(1), u"00:11:22:33:44:01"_s, u"10.77.1.101"_s)), 0);
    EXPECT_EQ(found[0].scopeName, u"cam 1"_s);
    EXPECT_TRUE(found[0].described);
    EXPECT_EQ(found.Find(QString(), u"10.77.1.2"_s), nullptr);
    const OnvifDeviceInfo *byMac = found.Find(u"00:11:22:33:44:01"_s, u"10.77.1.101"_s);
    ASSERT_NE(byMac, nullptr);
    EXPECT_EQ(byMac->endpoint, Discovered(1).endpoint);
    // A reading for an endpoint that was never discovered has no entry to fill and gives -1.
    EXPECT_EQ(found.Described(Read(Discovered(7), u"m"_s, u"i"_s)), -1);
}

TEST(OnvifFoundDevices, ByeRemovesAndLaterEntriesMoveUp)
{
    OnvifFoundDevices found;
    for (int n = 1; n <= 3; ++n)
        found.Discovered(Discovered(n));
    found.Described(Read(Discovered(3), u"m3"_s, u"10.0.0.3"_s));
    // Returns the index the entry had, and -1 once it is gone. The third camera then moves from
    // index 2 to 1, and the lookup by MAC must point to its new place.
    EXPECT_EQ(found.Remove(Discovered(2).endpoint), 1);
    EXPECT_EQ(found.Remove(Discovered(2).endpoint), -1);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.IndexOf(Discovered(3).endpoint), 1);
    EXPECT_EQ(found.Find(u"m3"_s, u"10.0.0.3"_s), &found[1]);
}

TEST(OnvifChanges, SettingsExpectTheNewValuesUnderTheEndpoint)
{
    OnvifDeviceInfo before = Read(Discovered(1), u"m"_s, u"10.77.1.101"_s);
    before.dns = {u"8.8.8.8"_s, u"1.1.1.1"_s};
    before.httpPort = 80;
    OnvifSettingsChange change;
    change.ip = u"10.77.1.150"_s;
    change.prefixLength = 16;
    change.dns = QStringList{u"9.9.9.9"_s};
    change.httpPort = 8080;
    const ChangeCommand command = onvif::SettingsCommand(before, change, false, true);
    EXPECT_EQ(command.before.identity, before.endpoint);
    EXPECT_TRUE(command.restarts);
    EXPECT_EQ(command.expected[std::size_t(DeviceField::kIp)], u"10.77.1.150"_s);
    EXPECT_EQ(command.expected[std::size_t(DeviceField::kNetmask)], u"255.255.0.0"_s);
    EXPECT_EQ(command.expected[std::size_t(DeviceField::kDns1)], u"9.9.9.9"_s);
    // Two servers are replaced by one, so the second field is expected to be empty. That differs
    // from the gateway below, which the change leaves alone and which therefore has no expected
    // value.
    EXPECT_EQ(command.expected[std::size_t(DeviceField::kDns2)], QString());
    EXPECT_EQ(command.expected[std::size_t(DeviceField::kHttpPort)], u"8080"_s);
    EXPECT_FALSE(command.expected[std::size_t(DeviceField::kGateway)]);

    // A reading with the new values confirms it; the old one does not.
    OnvifDeviceInfo after = before;
    after.ip = u"10.77.1.150"_s;
    after.prefixLength = 16;
    after.dns = {u"9.9.9.9"_s};
    after.httpPort = 8080;
    ChangeVerifications watches;
    watches.Start(command, 0);
    // The old values end nothing: the watch stays open, and the later reading can still confirm
    // it.
    EXPECT_TRUE(watches.See(onvif::AnswerValues(before), 3000).empty());
    const auto ended = watches.See(onvif::AnswerValues(after), 3500);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].outcome, ChangeOutcome::kConfirmed);
}

TEST(OnvifChanges, RefusedRebootEndsNotApplied)
{
    ChangeVerifications watches;
    const auto ended =
        watches.Start(onvif::RebootCommand(Read(Discovered(1), u"m"_s, u"i"_s), true), 0);
    EXPECT_EQ(ended.outcome, ChangeOutcome::kNotApplied);
    EXPECT_EQ(onvif::FactoryResetCommand(Discovered(1), false).kind, ChangeKind::kFactoryReset);
}

} // namespace
