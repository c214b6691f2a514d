// camsim's dedicated devices: the strict reading of searches and commands,
// the checks a command must pass (key, nonce, credentials, sequence, data)
// with the signed answer of each, and the device lists the options give.
#include "DedicatedDeviceSet.h"
#include "DedicatedCodec.h"
#include "DedicatedOptions.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

using dedicated::CommandCode;

// The length is passed because the last two bytes are zero: built from the pointer alone, the
// string would stop after six bytes.
const std::string kSearch("HXSL\x01\x01\x00\x00", 8);

// Runs commands against one simulated device. A test first calls Search for a nonce, then passes
// it to Apply, which takes the command through the codec and checks the answer's size, echo and
// signature before handing back the line. Both use `now`, so a test moves time on by changing that
// field.
class CamsimDedicatedDeviceSetTest : public testing::Test
{
protected:
    // Reads the nonce out of device `index`'s reply, as a searcher would.
    dedicated::Nonce Search(std::size_t index)
    {
        // The nonce starts at offset 41, after 8 header bytes and a 33-byte field. Each call makes
        // the device issue another nonce, so a test that needs one nonce for several commands must
        // keep the returned value.
        const std::string reply = devices.Reply(index, now);
        EXPECT_EQ(reply.size(), dedicated::kReplySize);
        dedicated::Nonce nonce;
        std::copy_n(reply.begin() + 8 + 33, nonce.size(), nonce.begin());
        return nonce;
    }

    // The device key of `password` under the device's salt, derived once per password.
    const secrets::DeviceKey &KeyOf(const std::string &password)
    {
        // Caching by password alone is enough because the salt is device 0's and `devices` stays
        // the same object for the whole test.
        auto found = keys.find(password);
        if (found == keys.end())
            found = keys.emplace(password, secrets::DeriveKey(password, devices.salt(0))).first;
        // A std::map does not move its entries on insertion, so this reference stays valid when a
        // later call adds another password.
        return found->second;
    }

    // The line the device reports; its answer's status goes to lastStatus.
    std::string Apply(CommandCode code, const dedicated::Nonce &nonce, std::uint32_t sequence,
                      const DedicatedDeviceSettings &values, const std::string &password = "pw",
                      const std::string &key = "HX1", const std::string &user = "admin")
    {
        // The command goes through its wire form and back, so the device set sees what a received
        // datagram would give it. A wrong `password` shows up as a signature made with another
        // key.
        const std::string bytes =
            dedicated::EncodeCommand(code, key, nonce, sequence, user, KeyOf(password), values);
        const auto request = dedicated::DecodeRequest(bytes);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded here and the early return below prevents the dereference.
        EXPECT_TRUE(request && request->kind == dedicated::Request::Kind::Command);
        if (!request)
            return {};
        // No outcome means that the device set gives no answer at all. The caller then sees an
        // empty line, and lastStatus keeps its earlier value.
        const auto outcome = devices.Apply(request->command, now);
        if (!outcome)
            return {};
        // The 53 bytes from offset 8 are the key (33), the nonce (16) and the sequence (4), in the
        // same places in command and answer. The status follows at 8 + 53 = 61.
        EXPECT_EQ(outcome->answer.size(), dedicated::kAnswerSize);
        // The answer names the command and is signed with the device key.
        EXPECT_EQ(outcome->answer.substr(8, 53), bytes.substr(8, 53));
        lastStatus = static_cast<unsigned char>(outcome->answer.at(61));
        // SignatureMatches works on a Command, so the answer is dressed as one: its first 64 bytes
        // are the signed part, status included, and the rest is the signature.
        const dedicated::Command signedAnswer{code,
                                              key,
                                              nonce,
                                              sequence,
                                              user,
                                              {},
                                              outcome->answer.substr(0, 64),
                                              outcome->answer.substr(64)};
        // The key is the one of the device's own password, not of `password`: a command refused
        // for wrong credentials is still answered under the right key.
        EXPECT_TRUE(dedicated::SignatureMatches(signedAnswer, KeyOf("pw")));
        return outcome->line;
    }

    // Each value but the key differs from `first`, so a field that a command failed to apply shows
    // up in the comparison. The key stays empty here because EncodeCommand takes it as an argument
    // of its own.
    DedicatedDeviceSettings NewValues() const
    {
        return {"", "moved", "8080", "10.0.0.9", "255.255.0.0", "00-00-00-00-00-09", "10.0.0.1"};
    }

    // Must stay declared above `devices`, whose initializer reads it; members are initialized in
    // declaration order.
    DedicatedDeviceSettings first{
        "HX1", "cam1", "80", "10.0.0.1", "255.255.255.0", "00-00-00-00-00-01", "10.0.0.254"};
    DedicatedDeviceSet devices{{first}, "admin", "pw"};
    DedicatedDeviceSet::Clock::time_point now = DedicatedDeviceSet::Clock::now();
    std::map<std::string, secrets::DeviceKey> keys;
    // -1 cannot come from an answer, whose status is read as an unsigned byte, so it marks that
    // none has been seen yet.
    int lastStatus = -1;
};

TEST_F(CamsimDedicatedDeviceSetTest, RightCredentialsApplyBothCodesUnderOneNonce)
{
    const dedicated::Nonce nonce = Search(0);
    EXPECT_EQ(Apply(CommandCode::Network, nonce, 1, NewValues()),
              "dedicated [HX1]: network parameters applied (moved, 10.0.0.9)");
    EXPECT_EQ(lastStatus, 0);
    // The nonce is still good for a second command as long as the sequence rises, here from 1 to
    // 2.
    EXPECT_EQ(Apply(CommandCode::HttpPort, nonce, 2, NewValues()),
              "dedicated [HX1]: http port 8080 applied");
    EXPECT_EQ(lastStatus, 0);
    DedicatedDeviceSettings expected = NewValues();
    // Neither command changes the key, so the device must keep the one it started with.
    expected.key = "HX1";
    EXPECT_EQ(devices.device(0), expected);
}

// The cases all use sequence 1, so they also show that a refusal does not turn the next command
// into a replay, which would be answered with status 3.
TEST_F(CamsimDedicatedDeviceSetTest, RefusedCommandsChangeNothingAndAnswerTheirStatus)
{
    const dedicated::Nonce nonce = Search(0);
    dedicated::Nonce neverIssued = nonce;
    // One flipped bit is enough to make a nonce the device does not know.
    neverIssued[0] ^= 1;
    DedicatedDeviceSettings badIp = NewValues();
    badIp.ip = "10.0.0";
    DedicatedDeviceSettings badMac = NewValues();
    badMac.mac = "00-00-00-00-00-0";
    const struct {
        const char *what;
        CommandCode code;
        const dedicated::Nonce *nonce;
        DedicatedDeviceSettings values;
        const char *password;
        const char *user;
        const char *line;
        int status;
    } cases[] = {
        {"password", CommandCode::Network, &nonce, NewValues(), "wrong", "admin",
         "wrong credentials", 1},
        {"user", CommandCode::Network, &nonce, NewValues(), "pw", "root", "wrong credentials", 1},
        {"nonce", CommandCode::Network, &neverIssued, NewValues(), "pw", "admin", "unknown nonce",
         2},
        {"ip", CommandCode::Network, &nonce, badIp, "pw", "admin", "malformed command", 4},
        {"mac", CommandCode::Network, &nonce, badMac, "pw", "admin", "malformed command", 4},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Apply(c.code, *c.nonce, 1, c.values, c.password, "HX1", c.user),
                  std::string("dedicated [HX1]: ") + c.line + ", ignored")
            << c.what;
        EXPECT_EQ(lastStatus, c.status) << c.what;
    }
    // In turn: below the range, a leading zero, one above 65535, empty, and a sign that a lenient
    // number parser would accept.
    for (const char *port : {"0", "080", "65536", "", "+1"}) {
        DedicatedDeviceSettings values = NewValues();
        values.httpPort = port;
        EXPECT_EQ(Apply(CommandCode::HttpPort, nonce, 1, values),
                  "dedicated [HX1]: malformed command, ignored")
            << port;
    }
    // "HX" is only the beginning of the device's key. Keys must match whole, and a command for an
    // unknown key gets no answer, not even a refusal.
    EXPECT_EQ(Apply(CommandCode::Network, nonce, 1, NewValues(), "pw", "HX"), ""); // no such key
    EXPECT_EQ(devices.device(0), first);
}

TEST_F(CamsimDedicatedDeviceSetTest, ARecordedCommandCannotBeReplayedAndNoncesExpire)
{
    const dedicated::Nonce nonce = Search(0);
    const std::string replayed = "dedicated [HX1]: replayed command, ignored";
    // The first sequence need not be 1; any number may open a nonce.
    EXPECT_NE(Apply(CommandCode::HttpPort, nonce, 5, NewValues()), replayed);
    EXPECT_EQ(Apply(CommandCode::HttpPort, nonce, 5, NewValues()), replayed);
    EXPECT_EQ(lastStatus, 3);
    // The last sequence taken is shared by both command codes: after port command 5, network
    // command 4 is a replay, while 6 below is not.
    EXPECT_EQ(Apply(CommandCode::Network, nonce, 4, NewValues()), replayed);
    EXPECT_NE(Apply(CommandCode::Network, nonce, 6, NewValues()), replayed);

    // A fresh nonce with its first sequence leaves age as the only ground for refusal once the
    // clock passes the lifetime.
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

    // "m" is no MAC address, yet the command decodes: DecodeRequest judges the layout, and the
    // form of the values is left to the device set, which answers status 4.
    const DedicatedDeviceSettings values{"", "n", "80", "1.2.3.4", "1.2.3.4", "m", "1.2.3.4"};
    const std::string command =
        dedicated::EncodeCommand(CommandCode::Network, "K", {}, 1, "u", {}, values);
    ASSERT_EQ(command.size(), 316u);
    EXPECT_TRUE(dedicated::DecodeRequest(command));
    EXPECT_FALSE(dedicated::DecodeRequest(command.substr(0, 315)));
    std::string asPort = command;
    asPort[6] = 2; // a port command must be 293 bytes
    EXPECT_FALSE(dedicated::DecodeRequest(asPort));
    std::string unterminatedUser = command;
    // Fills bytes 61 to 160, the whole user field, so that no terminating zero is left in it.
    unterminatedUser.replace(61, 100, 100, 'u');
    EXPECT_FALSE(dedicated::DecodeRequest(unterminatedUser));
}

TEST(CamsimDedicatedCodec, MalformedRepliesDifferFromAGoodReplyOneWayEach)
{
    const std::vector<std::string> replies = dedicated::MalformedReplies({});
    ASSERT_EQ(replies.size(), 11u);
    EXPECT_EQ(replies[0].size(), dedicated::kReplySize - 1);
    EXPECT_EQ(replies[1].size(), dedicated::kReplySize + 1);
    // From index 2 on the length is right, so these replies can be wrong only in their content.
    for (std::size_t i = 2; i < replies.size(); ++i)
        EXPECT_EQ(replies[i].size(), dedicated::kReplySize) << i;
}

TEST(CamsimDedicatedDevices, NoncesAndSaltsNeverRepeatAcrossSetsOfOneSeed)
{
    const DedicatedDeviceSettings device{"HX1",       "c", "80",      "10.0.0.1",
                                         "255.0.0.0", "m", "10.0.0.2"};
    // One time point serves every reply, so differing nonces cannot be put down to the clock.
    const auto now = DedicatedDeviceSet::Clock::now();
    // Two sets with the same settings stand for camsim before and after a restart.
    DedicatedDeviceSet before{{device}, "admin", "pw"};
    DedicatedDeviceSet after{{device}, "admin", "pw"};
    EXPECT_NE(before.salt(0), after.salt(0));
    const std::string reply = before.Reply(0, now);
    EXPECT_NE(reply.substr(8 + 33, 16), after.Reply(0, now).substr(8 + 33, 16));
    EXPECT_NE(reply.substr(8 + 33, 16), before.Reply(0, now).substr(8 + 33, 16));
    EXPECT_EQ(reply.substr(8 + 49, 16),
              std::string(reinterpret_cast<const char *>(before.salt(0).data()), 16));
    // The lifetime is a big-endian 32-bit number: 0x0258 is 2 * 256 + 88 = 600. The length 4 is
    // needed because the literal begins with zeros.
    EXPECT_EQ(reply.substr(8 + 65, 4), std::string("\0\0\x02\x58", 4)); // 600 s
}

TEST(CamsimDedicatedOptions, KeysAndTwinsFollowTheOptions)
{
    DedicatedOptions options;
    options.count = 4;
    EXPECT_EQ(DedicatedFactorySettings(options, 0).key, "HX000001");
    options.prefixKeys = true;
    options.emptyKey = true;
    options.twins = true;
    // With prefixKeys each key extends the one before by a letter, so index 3 has "HXABC";
    // emptyKey replaces the first. Twins share IP and MAC but not the name, as indexes 0 and 1 do.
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
    // The longest key of 31 devices is "HX" and 30 letters, 32 bytes, which is the longest
    // accepted.
    options.count = 31;
    EXPECT_TRUE(ValidateDedicatedOptions(options, &error));
}

} // namespace
