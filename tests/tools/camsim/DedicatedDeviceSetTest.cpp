// camsim's dedicated devices: the strict reading of searches and commands,
// the checks a command must pass (key, nonce, sequence, credentials, data),
// and the device lists the options give.
#include "DedicatedDeviceSet.h"
#include "DedicatedCodec.h"
#include "DedicatedOptions.h"

#include <gtest/gtest.h>

namespace
{

using dedicated::CommandCode;

const std::string kSearch("HXSL\x01\x01\x00\x00", 8);

class CamsimDedicatedDeviceSetTest : public testing::Test
{
protected:
    // Reads the nonce out of device `index`'s reply, as a searcher would.
    dedicated::Nonce Search(std::size_t index)
    {
        const std::string reply = devices.Reply(index, now);
        EXPECT_EQ(reply.size(), dedicated::kReplySize);
        dedicated::Nonce nonce;
        std::copy_n(reply.begin() + 8 + 33, nonce.size(), nonce.begin());
        return nonce;
    }

    std::string Apply(CommandCode code, const dedicated::Nonce &nonce, std::uint32_t sequence,
                      const DedicatedDeviceSettings &values, const std::string &password = "pw",
                      const std::string &key = "HX1", const std::string &user = "admin")
    {
        const std::string bytes =
            dedicated::EncodeCommand(code, key, nonce, sequence, user, password, values);
        const auto request = dedicated::DecodeRequest(bytes);
        EXPECT_TRUE(request && request->kind == dedicated::Request::Kind::Command);
        return request ? devices.Apply(request->command, now) : std::string();
    }

    DedicatedDeviceSettings NewValues() const
    {
        return {"", "moved", "8080", "10.0.0.9", "255.255.0.0", "00-00-00-00-00-09", "10.0.0.1"};
    }

    DedicatedDeviceSettings first{
        "HX1", "cam1", "80", "10.0.0.1", "255.255.255.0", "00-00-00-00-00-01", "10.0.0.254"};
    DedicatedDeviceSet devices{{first}, "admin", "pw", 7};
    DedicatedDeviceSet::Clock::time_point now = DedicatedDeviceSet::Clock::now();
};

TEST_F(CamsimDedicatedDeviceSetTest, RightCredentialsApplyBothCodesUnderOneNonce)
{
    const dedicated::Nonce nonce = Search(0);
    EXPECT_EQ(Apply(CommandCode::Network, nonce, 1, NewValues()),
              "dedicated [HX1]: network parameters applied (moved, 10.0.0.9)");
    EXPECT_EQ(Apply(CommandCode::HttpPort, nonce, 2, NewValues()),
              "dedicated [HX1]: http port 8080 applied");
    DedicatedDeviceSettings expected = NewValues();
    expected.key = "HX1";
    EXPECT_EQ(devices.device(0), expected);
}

TEST_F(CamsimDedicatedDeviceSetTest, RefusedCommandsChangeNothing)
{
    const dedicated::Nonce nonce = Search(0);
    dedicated::Nonce neverIssued = nonce;
    neverIssued[0] ^= 1;
    DedicatedDeviceSettings badIp = NewValues();
    badIp.ip = "10.0.0";
    DedicatedDeviceSettings badMac = NewValues();
    badMac.mac = "00-00-00-00-00-0";
    const std::string wrong = "dedicated [HX1]: wrong credentials, ignored";
    const std::string malformed = "dedicated [HX1]: malformed command, ignored";
    EXPECT_EQ(Apply(CommandCode::Network, nonce, 1, NewValues(), "wrong"), wrong);
    EXPECT_EQ(Apply(CommandCode::Network, nonce, 1, NewValues(), "pw", "HX1", "root"), wrong);
    EXPECT_EQ(Apply(CommandCode::Network, neverIssued, 1, NewValues()),
              "dedicated [HX1]: unknown nonce, ignored");
    EXPECT_EQ(Apply(CommandCode::Network, nonce, 1, badIp), malformed);
    EXPECT_EQ(Apply(CommandCode::Network, nonce, 1, badMac), malformed);
    for (const char *port : {"0", "080", "65536", "", "+1"}) {
        DedicatedDeviceSettings values = NewValues();
        values.httpPort = port;
        EXPECT_EQ(Apply(CommandCode::HttpPort, nonce, 1, values), malformed) << port;
    }
    EXPECT_EQ(Apply(CommandCode::Network, nonce, 1, NewValues(), "pw", "HX"), ""); // no such key
    EXPECT_EQ(devices.device(0), first);
}

TEST_F(CamsimDedicatedDeviceSetTest, ARecordedCommandCannotBeReplayedAndNoncesExpire)
{
    const dedicated::Nonce nonce = Search(0);
    const std::string replayed = "dedicated [HX1]: replayed command, ignored";
    EXPECT_NE(Apply(CommandCode::HttpPort, nonce, 5, NewValues()), replayed);
    EXPECT_EQ(Apply(CommandCode::HttpPort, nonce, 5, NewValues()), replayed);
    EXPECT_EQ(Apply(CommandCode::Network, nonce, 4, NewValues()), replayed);
    EXPECT_NE(Apply(CommandCode::Network, nonce, 6, NewValues()), replayed);

    const dedicated::Nonce later = Search(0);
    now += DedicatedDeviceSet::kNonceLifetime + std::chrono::seconds(1);
    EXPECT_EQ(Apply(CommandCode::HttpPort, later, 1, NewValues()),
              "dedicated [HX1]: unknown nonce, ignored");
}

TEST(CamsimDedicatedCodec, ReadsRequestsStrictly)
{
    EXPECT_TRUE(dedicated::DecodeRequest(kSearch));
    EXPECT_FALSE(dedicated::DecodeRequest(kSearch + '\0'));
    EXPECT_FALSE(dedicated::DecodeRequest(kSearch.substr(0, 7)));
    std::string withCode = kSearch;
    withCode[6] = 1;
    EXPECT_FALSE(dedicated::DecodeRequest(withCode));

    const DedicatedDeviceSettings values{"", "n", "80", "1.2.3.4", "1.2.3.4", "m", "1.2.3.4"};
    const std::string command =
        dedicated::EncodeCommand(CommandCode::Network, "K", {}, 1, "u", "p", values);
    ASSERT_EQ(command.size(), 316u);
    EXPECT_TRUE(dedicated::DecodeRequest(command));
    EXPECT_FALSE(dedicated::DecodeRequest(command.substr(0, 315)));
    std::string asPort = command;
    asPort[6] = 2; // a port command must be 293 bytes
    EXPECT_FALSE(dedicated::DecodeRequest(asPort));
    std::string unterminatedUser = command;
    unterminatedUser.replace(61, 100, 100, 'u');
    EXPECT_FALSE(dedicated::DecodeRequest(unterminatedUser));
}

TEST(CamsimDedicatedCodec, MalformedRepliesDifferFromAGoodReplyOneWayEach)
{
    const std::vector<std::string> replies = dedicated::MalformedReplies({});
    ASSERT_EQ(replies.size(), 11u);
    EXPECT_EQ(replies[0].size(), dedicated::kReplySize - 1);
    EXPECT_EQ(replies[1].size(), dedicated::kReplySize + 1);
    for (std::size_t i = 2; i < replies.size(); ++i)
        EXPECT_EQ(replies[i].size(), dedicated::kReplySize) << i;
}

TEST(CamsimDedicatedOptions, KeysAndTwinsFollowTheOptions)
{
    DedicatedOptions options;
    options.count = 4;
    EXPECT_EQ(DedicatedFactorySettings(options, 0).key, "HX000001");
    options.prefixKeys = true;
    options.emptyKey = true;
    options.twins = true;
    const auto devices = DedicatedFactorySettings(options);
    EXPECT_EQ(devices[0].key, "");
    EXPECT_EQ(devices[1].key, "HXA");
    EXPECT_EQ(devices[3].key, "HXABC");
    EXPECT_EQ(devices[1].ip, devices[0].ip);
    EXPECT_EQ(devices[1].mac, devices[0].mac);
    EXPECT_NE(devices[2].mac, devices[1].mac);
    EXPECT_NE(devices[0].name, devices[1].name);

    std::string error;
    options.count = 32; // "HX" and 31 letters: 33 bytes
    EXPECT_FALSE(ValidateDedicatedOptions(options, &error));
    options.count = 31;
    EXPECT_TRUE(ValidateDedicatedOptions(options, &error));
}

} // namespace
