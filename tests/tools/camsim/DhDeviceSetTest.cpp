// What a simulated DH device does with an IP change: carried out only for its
// own MAC, under a nonce it issued, with its user and device key, a sequence
// above the last one taken, and a dotted-decimal address; each refusal has its
// own answer status and line, and every answer is signed with the device key.
#include "DhDeviceSet.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char *kMac = "00:44:66:00:00:00";

class DhDeviceSetTest : public testing::Test
{
protected:
    // The nonce travels at offset 8 of the device's reply, the salt at 156.
    DhDeviceSetTest()
    {
        // The device must be asked before anything can be signed: its reply supplies both the
        // nonce for the changes and the salt for the key.
        const std::string reply = devices.Reply(0, now);
        std::copy(reply.begin() + 8, reply.begin() + 24, nonce.begin());
        std::copy(reply.begin() + 156, reply.begin() + 172, salt.begin());
        EXPECT_EQ(salt, devices.salt(0));
        deviceKey = secrets::DeriveKey("camsim", salt);
    }

    // Sends one change through the codec to the device set and checks the signature of the answer,
    // if there is one. An empty result means that no device took the change.
    std::optional<DhDeviceSet::Outcome> Apply(const std::string &mac, const dh::Nonce &useNonce,
                                              std::uint32_t sequence, const std::string &user,
                                              const std::string &password, const std::string &ip)
    {
        // The usual key is already derived in the constructor; only another password needs a
        // derivation of its own.
        const secrets::DeviceKey key =
            password == "camsim" ? deviceKey : secrets::DeriveKey(password, salt);
        const auto request =
            dh::DecodeRequest(dh::EncodeChange(mac, useNonce, sequence, user, key, ip));
        EXPECT_TRUE(request);
        auto outcome = devices.Apply(request->change, now);
        if (outcome) {
            // SignatureMatches expects a Change, so a copy of the request carries the answer's
            // first 48 bytes as signed part and the rest as HMAC. The device's own key must fit
            // even when the request was signed with a wrong one.
            dh::Change signedAnswer = request->change;
            signedAnswer.signedBytes = outcome->answer.substr(0, 48);
            signedAnswer.hmac = outcome->answer.substr(48);
            EXPECT_TRUE(dh::SignatureMatches(signedAnswer, deviceKey)) << outcome->line;
        }
        return outcome;
    }

    // Byte 46 lies within the 48 signed bytes, so the signature covers the status too.
    static unsigned char Status(const DhDeviceSet::Outcome &outcome)
    {
        return static_cast<unsigned char>(outcome.answer.at(46));
    }

    DhDeviceSet::Clock::time_point now = DhDeviceSet::Clock::now();
    DhDeviceSet devices{
        {{kMac, "10.77.1.200", "255.255.255.0", "10.77.1.254", "dh1", 80}}, "admin", "camsim"};
    dh::Nonce nonce{};
    secrets::Salt salt{};
    secrets::DeviceKey deviceKey{};
};

TEST_F(DhDeviceSetTest, CarriesOutASoundChangeOnce)
{
    const auto applied = Apply(kMac, nonce, 1, "admin", "camsim", "10.77.1.77");
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->line, "dh 00:44:66:00:00:00: ip changed to 10.77.1.77");
    EXPECT_EQ(Status(*applied), 0);
    EXPECT_EQ(devices.device(0).ip, "10.77.1.77");
    // The replay asks for .78 instead of .77, so an address still at .77 proves that it was not
    // carried out.
    const auto replayed = Apply(kMac, nonce, 1, "admin", "camsim", "10.77.1.78");
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->line, "dh 00:44:66:00:00:00: replayed change, ignored");
    EXPECT_EQ(devices.device(0).ip, "10.77.1.77");
    // The same nonce works again once the sequence goes above 1.
    EXPECT_TRUE(Apply(kMac, nonce, 2, "admin", "camsim", "10.77.1.78"));
    EXPECT_EQ(devices.device(0).ip, "10.77.1.78");
}

TEST_F(DhDeviceSetTest, RefusesEachFaultWithItsStatus)
{
    const struct {
        const char *user;
        const char *password;
        bool ownNonce;
        const char *ip;
        unsigned char status;
        const char *line;
    } cases[] = {
        {"admin", "guess", true, "10.77.1.77", 1, "wrong credentials, ignored"},
        {"root", "camsim", true, "10.77.1.77", 1, "wrong credentials, ignored"},
        {"admin", "camsim", false, "10.77.1.77", 2, "unknown nonce, ignored"},
        {"admin", "camsim", true, "10.77.1", 4, "malformed change, ignored"},
    };
    for (const auto &c : cases) {
        // A nonce of 9 followed by zeros stands for one the device did not issue. Sequence 1 is
        // used in every case, so a refusal must not make the next one a replay.
        const auto outcome =
            Apply(kMac, c.ownNonce ? nonce : dh::Nonce{9}, 1, c.user, c.password, c.ip);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->line, std::string("dh ") + kMac + ": " + c.line);
        EXPECT_EQ(Status(*outcome), c.status) << c.line;
        EXPECT_EQ(devices.device(0).ip, "10.77.1.200");
    }
    // A change for another MAC is met with silence, unlike the refusals above, which are all
    // answered.
    EXPECT_FALSE(Apply("00:44:66:00:00:09", nonce, 1, "admin", "camsim", "10.77.1.77"));
}

} // namespace
