// The device-service client against FakeOnvifDevice on loopback.
#include "OnvifDeviceClient.h"
#include "FakeOnvifDevice.h"
#include "OnvifSettingsSender.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// Upper bound for a wait on the event loop. The waits return as soon as the callback has run, so
// only a missing answer costs the full 5 seconds. It has to stay well above the 300 ms client
// timeout used in GivesUp.
constexpr int kWaitMs = 5000;
constexpr qint64 kHourMs = 3600 * 1000;

struct Described {
    OnvifDeviceInfo device;
    DescribeOutcome outcome;
};

// Makes the asynchronous Describe blocking: qWaitFor runs the event loop, which the client and the
// fake both need to make progress, until the callback fills the result. Without an answer within
// kWaitMs it returns nullopt, so callers assert on the result before they read it.
std::optional<Described> Describe(OnvifDeviceClient &client, const FakeOnvifDevice &fake,
                                  const OnvifCredentials &credentials)
{
    OnvifDeviceInfo device;
    device.endpoint = u"urn:uuid:00000000-0000-4000-8000-000000000001"_s;
    device.xaddr = fake.XAddr();
    std::optional<Described> result;
    client.Describe(device, credentials,
                    [&result](const OnvifDeviceInfo &read, DescribeOutcome outcome) {
                        result = Described{read, outcome};
                    });
    (void)QTest::qWaitFor([&result] { return result.has_value(); }, kWaitMs);
    return result;
}

TEST(OnvifDeviceClient, ReadsEveryPartWithTheDeviceClockInTheToken)
{
    FakeOnvifDevice fake(u"secret"_s);
    // With a full hour between the clocks, a token stamped from the local clock would show a skew
    // near 3600000 ms, far over the 2500 ms bound checked below. Equal clocks would let that
    // mistake pass.
    fake.clockAheadMs = kHourMs;
    OnvifDeviceClient client;
    const auto result = Describe(client, fake, {u"admin"_s, u"secret"_s});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, DescribeOutcome::kDescribed);
    const OnvifDeviceInfo &device = result->device;
    EXPECT_TRUE(device.described);
    EXPECT_EQ(device.manufacturer, u"Fake"_s);
    EXPECT_EQ(device.model, u"F-1"_s);
    EXPECT_EQ(device.firmware, u"1.0"_s);
    EXPECT_EQ(device.mac, u"00:11:22:33:44:55"_s);
    EXPECT_EQ(device.ip, u"10.77.1.150"_s);
    EXPECT_EQ(device.prefixLength, 24);
    EXPECT_EQ(device.interfaceToken, u"eth0"_s);
    EXPECT_EQ(device.gateway, u"10.77.1.1"_s);
    EXPECT_EQ(device.dns, QStringList{u"10.77.1.1"_s});
    EXPECT_EQ(device.hostname, u"cam-1"_s);
    EXPECT_EQ(device.httpPort, 80);
    // The clock has to be read before the other requests, because their tokens are stamped with
    // the device's time.
    EXPECT_EQ(fake.operations.first(), u"GetSystemDateAndTime"_s);
    // One clock request plus six that need a login; the same six show up as refusals and
    // challenges in the next two tests.
    EXPECT_EQ(fake.operations.size(), 7);
    EXPECT_EQ(fake.refusedLogins, 0);
    // Created follows the device's clock, an hour ahead of ours, to the second.
    EXPECT_LT(fake.worstCreatedSkewMs, 2500);
    // The token carries a digest, so the clear password must not appear in the body. Only the last
    // request is looked at.
    EXPECT_FALSE(fake.lastBody.contains("secret"));
}

TEST(OnvifDeviceClient, WrongPasswordMarksTheDeviceAsNeedingOne)
{
    FakeOnvifDevice fake(u"secret"_s);
    OnvifDeviceClient client;
    const auto result = Describe(client, fake, {u"admin"_s, u"wrong"_s});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, DescribeOutcome::kNeedsPassword);
    EXPECT_TRUE(result->device.needsPassword);
    EXPECT_FALSE(result->device.described);
    EXPECT_EQ(fake.refusedLogins, 1) << "the questions after a refused login are not asked";
}

TEST(OnvifDeviceClient, AnswersAnHttpDigestChallengeOnce)
{
    FakeOnvifDevice fake(u"secret"_s);
    fake.mode = FakeOnvifDevice::Mode::kHttpDigest;
    OnvifDeviceClient client;
    const auto result = Describe(client, fake, {u"admin"_s, u"secret"_s});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, DescribeOutcome::kDescribed);
    EXPECT_EQ(fake.digestChallenges, 6);

    FakeOnvifDevice refusing(u"secret"_s);
    refusing.mode = FakeOnvifDevice::Mode::kHttpDigest;
    const auto refused = Describe(client, refusing, {u"admin"_s, u"wrong"_s});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->outcome, DescribeOutcome::kNeedsPassword);
    EXPECT_EQ(refusing.digestChallenges, 2) << "one retry, and nothing after the refusal";
}

TEST(OnvifDeviceClient, KeepsAtMostTheLimitInFlight)
{
    FakeOnvifDevice fake(u"secret"_s);
    // The delay holds requests open long enough to overlap. With instant answers the fake might
    // never see two at once, and the limit would go untested.
    fake.answerDelayMs = 50;
    OnvifDeviceClient client;
    client.SetLimits(2, OnvifDeviceClient::kTimeoutMs);
    int done = 0;
    // Eight calls against a limit of two: the surplus has to be queued and started as earlier ones
    // finish, about four rounds of 50 ms.
    for (int i = 0; i < 8; ++i)
        client.Call(fake.XAddr(), onvif::Operation::kGetSystemDateAndTime,
                    onvif::GetRequest(onvif::Operation::kGetSystemDateAndTime), nullptr, 0,
                    [&done](const OnvifCallResult &result) {
                        EXPECT_EQ(result.kind, onvif::ReplyKind::kResponse);
                        ++done;
                    });
    // The event loop has not run since the first Call, so a count above zero would mean a callback
    // ran inside Call, where a caller may not be ready for it.
    EXPECT_EQ(done, 0) << "no callback inside Call";
    (void)QTest::qWaitFor([&done] { return done == 8; }, kWaitMs);
    EXPECT_EQ(done, 8);
    EXPECT_LE(fake.mostInProgress, 2);
}

// One way for the device to misbehave and how the client must report it. A failed result means no
// usable reply came back; the redirect row is not failed, since a reply did arrive, but its kind
// is still kMalformed.
struct FailureCase {
    // Used unchanged as the test name, so it may hold only letters, digits and underscores.
    const char *what;
    FakeOnvifDevice::Mode mode;
    bool failed;
    onvif::ReplyKind kind;
};

class FailureTest : public testing::TestWithParam<FailureCase>
{
};

TEST_P(FailureTest, GivesUp)
{
    FakeOnvifDevice fake(u"secret"_s);
    fake.mode = GetParam().mode;
    OnvifDeviceClient client;
    // The short timeout lets the silent row end long before kWaitMs; with a longer one the wait
    // itself could run out first.
    client.SetLimits(OnvifDeviceClient::kMaxInFlight, 300);
    std::optional<OnvifCallResult> result;
    client.Call(fake.XAddr(), onvif::Operation::kGetHostname,
                onvif::GetRequest(onvif::Operation::kGetHostname), nullptr, 0,
                [&result](const OnvifCallResult &answer) { result = answer; });
    (void)QTest::qWaitFor([&result] { return result.has_value(); }, kWaitMs);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->failed, GetParam().failed);
    EXPECT_EQ(result->kind, GetParam().kind);
    // Holds for the huge row too: whatever was read before giving up stays within the cap.
    EXPECT_LE(result->body.size(), onvif::kMaxResponseBytes);
    // A single request shows that the client does not retry after a failure.
    EXPECT_EQ(fake.requestsSeen, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FailureTest,
                         testing::Values(FailureCase{"silent", FakeOnvifDevice::Mode::kSilent, true,
                                                     onvif::ReplyKind::kMalformed},
                                         FailureCase{"huge", FakeOnvifDevice::Mode::kHuge, true,
                                                     onvif::ReplyKind::kMalformed},
                                         FailureCase{"redirect", FakeOnvifDevice::Mode::kRedirect,
                                                     false, onvif::ReplyKind::kMalformed}),
                         [](const auto &info) { return std::string(info.param.what); });

// Sets every field of the change and compares the full list of operations, so a missing, extra or
// reordered request fails the test. The interface address goes after the other settings because
// changing it can cut off the address the client is talking to.
TEST(OnvifSettingsSender, SendsEverySetAddressLastAndRebootsWhenAsked)
{
    FakeOnvifDevice fake(u"secret"_s);
    // Makes the fake report that a reboot is needed, which is what leads to the final SystemReboot
    // and to rebooting being true.
    fake.state.rebootNeeded = true;
    OnvifDeviceClient client;
    OnvifDeviceInfo device;
    device.xaddr = fake.XAddr();
    // SetNetworkInterfaces has to name the interface it changes; the token normally comes from an
    // earlier reading.
    device.interfaceToken = u"eth0"_s;
    OnvifSettingsChange change;
    change.ip = u"10.77.1.160"_s;
    change.prefixLength = 16;
    change.gateway = u"10.77.1.254"_s;
    change.dns = QStringList{u"10.77.1.53"_s};
    change.hostname = u"gate"_s;
    change.httpPort = 8080;
    std::optional<OnvifSendOutcome> outcome;
    SendOnvifSettings(client, device, {u"admin"_s, u"secret"_s}, change,
                      [&outcome](const OnvifSendOutcome &sent) { outcome = sent; });
    (void)QTest::qWaitFor([&outcome] { return outcome.has_value(); }, kWaitMs);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->refused);
    EXPECT_TRUE(outcome->rebooting);
    EXPECT_EQ(fake.operations, (QStringList{u"SetHostname"_s, u"SetDNS"_s,
                                            u"SetNetworkDefaultGateway"_s, u"SetNetworkProtocols"_s,
                                            u"SetNetworkInterfaces"_s, u"SystemReboot"_s}));
    EXPECT_EQ(fake.state.ip, u"10.77.1.160"_s);
    EXPECT_EQ(fake.state.prefixLength, 16);
    EXPECT_EQ(fake.state.gateway, u"10.77.1.254"_s);
    EXPECT_EQ(fake.state.dns, QStringList{u"10.77.1.53"_s});
    EXPECT_EQ(fake.state.hostname, u"gate"_s);
    EXPECT_EQ(fake.state.httpPort, 8080);
}

// Two settings are changed with a wrong password. The first request is refused, so the port change
// must not be sent and the device keeps its state.
TEST(OnvifSettingsSender, StopsAtTheFirstRefusal)
{
    FakeOnvifDevice fake(u"secret"_s);
    OnvifDeviceClient client;
    OnvifDeviceInfo device;
    device.xaddr = fake.XAddr();
    OnvifSettingsChange change;
    change.hostname = u"gate"_s;
    change.httpPort = 8080;
    std::optional<OnvifSendOutcome> outcome;
    SendOnvifSettings(client, device, {u"admin"_s, u"wrong"_s}, change,
                      [&outcome](const OnvifSendOutcome &sent) { outcome = sent; });
    (void)QTest::qWaitFor([&outcome] { return outcome.has_value(); }, kWaitMs);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->refused);
    // The fake records an operation even when it refuses it, so this list shows what was sent and
    // not what was applied.
    EXPECT_EQ(fake.operations, QStringList{u"SetHostname"_s});
    EXPECT_EQ(fake.state.hostname, u"cam-1"_s);
}

} // namespace
