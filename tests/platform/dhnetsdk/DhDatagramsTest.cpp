// dhnetsdk's datagrams against camsim's own DH codec: replies camsim encodes
// decode into the record the page reads, changes the SDK builds are taken by
// camsim under the right device key only, every answer counts only when it
// is signed with the SDK's key, and every malformed datagram is dropped.
#include "DhDatagrams.h"
#include "DeviceKey.h"
#include "DhCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// The reply tests expect these texts and the port back literally, so a change here must be
// repeated in them.
const DhDeviceSettings kLobby{"00:44:66:00:00:01", "10.77.1.200", "255.255.255.0",
                              "10.77.1.254",       "lobby",       8080};
const dh::Nonce kNonce{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// Differs from kNonce in its first and last bytes only, so a decoder that swapped the two fields
// would fail the byte comparisons.
const secrets::Salt kSalt{0x5A, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xA5};
constexpr std::uint32_t kLifetimeSeconds = 600;

// The device keys of "camsim" and of a wrong guess, derived by camsim.
const secrets::DeviceKey &CamsimKey()
{
    // Derived on the first call and kept until the process ends, so the tests share one derivation
    // and the pointers taken from it stay valid.
    static const secrets::DeviceKey key = secrets::DeriveKey("camsim", kSalt);
    return key;
}

const secrets::DeviceKey &GuessKey()
{
    static const secrets::DeviceKey key = secrets::DeriveKey("guess", kSalt);
    return key;
}

const unsigned char *Bytes(const std::string &datagram)
{
    // The pointer lives only as long as the string, so a temporary may be passed only within the
    // same full expression.
    return reinterpret_cast<const unsigned char *>(datagram.data());
}

bool Decodes(const std::string &datagram, DhDeviceInfo *record)
{
    return dhnetsdk::DecodeReply(Bytes(datagram), datagram.size(), record);
}

DhDeviceInfo LobbyRecord()
{
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    DhDeviceInfo record;
    EXPECT_TRUE(Decodes(dh::EncodeReply(kLobby, kNonce, kSalt, kLifetimeSeconds), &record));
    return record;
}

// Gives an empty string when the builder refuses its input and returns 0, which the refusal tests
// rely on. The user is fixed to "admin", so tests of other users call the builder directly.
std::string BuildChange(const DhDeviceInfo &device, const secrets::DeviceKey &key,
                        const char *newIp, std::uint32_t sequence = 7)
{
    unsigned char out[dhnetsdk::kChangeSize];
    const dhnetsdk::ChangeParts parts{&device, "admin", key.data(), newIp, sequence};
    const std::size_t size = dhnetsdk::BuildChange(parts, out);
    return std::string(reinterpret_cast<const char *>(out), size);
}

TEST(DhReply, DecodesEveryFieldIntoTheRecord)
{
    const DhDeviceInfo record = LobbyRecord();
    EXPECT_STREQ(record.mac, "00:44:66:00:00:01");
    EXPECT_STREQ(record.ip, "10.77.1.200");
    EXPECT_STREQ(record.netmask, "255.255.255.0");
    EXPECT_STREQ(record.gateway, "10.77.1.254");
    EXPECT_STREQ(record.name, "lobby");
    EXPECT_EQ(record.httpPort, 8080);
    // Binary fields are compared by length and not as text. The nonce lies at the start of
    // sdkPrivate, while the salt is found through RecordSalt.
    EXPECT_EQ(std::memcmp(record.sdkPrivate, kNonce.data(), kNonce.size()), 0);
    EXPECT_EQ(std::memcmp(dhnetsdk::RecordSalt(record), kSalt.data(), kSalt.size()), 0);
}

TEST(DhRecord, IsStaleOnceOlderThanItsDevicesNonceLifetime)
{
    DhDeviceInfo record = LobbyRecord();
    constexpr std::uint64_t kArrival = 5'000'000;
    // The lifetime travels in seconds while the stamp is in milliseconds: 600 becomes 600,000, so
    // a record stamped at 5,000,000 is fresh up to and including 5,600,000 and stale from
    // 5,600,001.
    constexpr std::uint64_t kLifetimeMs = kLifetimeSeconds * 1000;
    // Without a stamp there is no age to measure, so even 6,200,000 doesn't make the record stale.
    EXPECT_FALSE(dhnetsdk::RecordIsStale(record, kArrival + kLifetimeMs * 2)) << "never stamped";
    dhnetsdk::StampRecord(&record, kArrival);
    EXPECT_FALSE(dhnetsdk::RecordIsStale(record, kArrival + kLifetimeMs));
    EXPECT_TRUE(dhnetsdk::RecordIsStale(record, kArrival + kLifetimeMs + 1));
    // A clock reading before the stamp must count as fresh; a bare unsigned subtraction would wrap
    // to a huge age here.
    EXPECT_FALSE(dhnetsdk::RecordIsStale(record, kArrival - 1));
}

// The other tests hand camsim's key to both sides, so this is the one place here that ties the
// SDK's own derivation to camsim's.
TEST(DhKey, TheSdkDerivesTheKeyCamsimDerives)
{
    devicekey::Key key;
    ASSERT_TRUE(devicekey::Derive("camsim", kSalt.data(), &key));
    EXPECT_EQ(key, CamsimKey());
}

TEST(DhReply, LongestTextsFitTheirFields)
{
    DhDeviceSettings longest = kLobby;
    // With their terminators the name takes 64 bytes and the address 16, so a field one byte
    // shorter would cut the text or refuse the reply.
    longest.name = std::string(63, 'n');
    longest.ip = "255.255.255.255";
    DhDeviceInfo record;
    ASSERT_TRUE(Decodes(dh::EncodeReply(longest, kNonce, kSalt, kLifetimeSeconds), &record));
    EXPECT_EQ(std::string(record.name), longest.name);
    EXPECT_STREQ(record.ip, "255.255.255.255");
}

TEST(DhReply, DropsEveryMalformedKind)
{
    const auto malformed = dh::MalformedReplies(kNonce);
    // Pins the number of kinds, so that an empty or shortened list can't let the loop pass without
    // testing anything.
    ASSERT_EQ(malformed.size(), 10u);
    for (const std::string &datagram : malformed) {
        DhDeviceInfo record;
        EXPECT_FALSE(Decodes(datagram, &record)) << "size " << datagram.size();
    }
}

TEST(DhReply, DropsOtherDatagramsOfTheProtocol)
{
    const DhDeviceInfo record = LobbyRecord();
    std::string search(dhnetsdk::kHeaderSize, '\0');
    dhnetsdk::BuildSearch(reinterpret_cast<unsigned char *>(search.data()));
    std::string headerTail = dh::EncodeReply(kLobby, kNonce, kSalt, kLifetimeSeconds);
    // Everything but byte 7 is the reply that LobbyRecord decodes, so the refusal must come from
    // this byte.
    headerTail[7] = 1;
    DhDeviceInfo out;
    EXPECT_FALSE(Decodes(search, &out));
    EXPECT_FALSE(Decodes(BuildChange(record, CamsimKey(), "10.77.1.50"), &out));
    EXPECT_FALSE(Decodes(headerTail, &out));
    EXPECT_FALSE(Decodes(std::string(), &out));
}

TEST(DhSearch, IsTheBareHeaderCamsimAnswers)
{
    unsigned char out[dhnetsdk::kHeaderSize];
    const std::size_t size = dhnetsdk::BuildSearch(out);
    const auto request = dh::DecodeRequest({reinterpret_cast<const char *>(out), size});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, dh::Request::Kind::Search);
}

TEST(DhChange, CarriesTheRecordsIdentityAndIsSignedWithTheDeviceKey)
{
    const DhDeviceInfo record = LobbyRecord();
    // The sequence differs from the helper's default of 7, so finding 42 in the request shows that
    // the argument itself was carried.
    const std::string change = BuildChange(record, CamsimKey(), "10.77.1.50", 42);
    ASSERT_EQ(change.size(), dhnetsdk::kChangeSize);
    const auto request = dh::DecodeRequest(change);
    ASSERT_TRUE(request);
    ASSERT_EQ(request->kind, dh::Request::Kind::Change);
    EXPECT_EQ(request->change.mac, kLobby.mac);
    EXPECT_EQ(request->change.nonce, kNonce);
    EXPECT_EQ(request->change.sequence, 42u);
    EXPECT_EQ(request->change.user, "admin");
    EXPECT_EQ(request->change.newIp, "10.77.1.50");
    // One request is checked under two keys: a check that ignored the key would pass the first
    // expectation and fail the second.
    EXPECT_TRUE(dh::SignatureMatches(request->change, CamsimKey()));
    EXPECT_FALSE(dh::SignatureMatches(request->change, GuessKey()));
    EXPECT_EQ(change.find("camsim"), std::string::npos) << "the password crossed the wire";
}

TEST(DhChange, RefusesTextsThatDoNotFit)
{
    const DhDeviceInfo record = LobbyRecord();
    DhDeviceInfo longMac = record;
    // Twenty bytes cover the 17 characters of the MAC and its terminator, so the text runs on
    // beyond the length of a MAC.
    std::memset(longMac.mac, 'A', 20);
    char unterminatedIp[DH_IP_BUFFER_SIZE];
    // No terminator is left anywhere in the buffer, so the builder has to bound its scan by the
    // field size instead of looking for the end of the string.
    std::memset(unterminatedIp, '1', sizeof unterminatedIp);
    char unterminatedUser[DH_LOGIN_TEXT_SIZE];
    std::memset(unterminatedUser, 'u', sizeof unterminatedUser);
    EXPECT_TRUE(BuildChange(longMac, CamsimKey(), "10.77.1.50").empty());
    // This text is terminated but has 19 characters, while the longest dotted quad has 15.
    EXPECT_TRUE(BuildChange(record, CamsimKey(), "10.77.100.100.100.1").empty());
    unsigned char out[dhnetsdk::kChangeSize];
    const unsigned char *key = CamsimKey().data();
    EXPECT_EQ(dhnetsdk::BuildChange({&record, "admin", key, unterminatedIp, 1}, out), 0u);
    EXPECT_EQ(dhnetsdk::BuildChange({&record, unterminatedUser, key, "10.77.1.50", 1}, out), 0u);
}

// Who signed an answer: the device with the SDK's key, a device with another
// key (a wrong password, or a forger who guessed), or nobody.
enum class Signer { Device, OtherKey, Nobody };

struct AnswerCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char *label;
    dh::Status status;
    Signer signer;
    // True exactly for the cases signed by Device, whatever the status: a signed refusal counts as
    // much as a signed success.
    bool verified;
};

class DhAnswer : public testing::TestWithParam<AnswerCase>
{
};

// A change built by the SDK is decoded by camsim, whose answer goes back to the SDK together with
// the bytes of the change it belongs to.
TEST_P(DhAnswer, IsTheDevicesWordOnlyWhenSignedWithTheSdksKey)
{
    const AnswerCase &c = GetParam();
    const std::string change = BuildChange(LobbyRecord(), CamsimKey(), "10.77.1.50");
    const auto request = dh::DecodeRequest(change);
    ASSERT_TRUE(request);
    std::string answer = dh::EncodeAnswer(request->change, c.status,
                                          c.signer == Signer::Device ? CamsimKey() : GuessKey());
    // Zeroes the 32 bytes from offset 48, whichever key had signed them. The length stays the
    // same, so the answer isn't dropped for its size.
    if (c.signer == Signer::Nobody)
        answer.replace(48, 32, 32, '\0');
    const auto reading =
        dhnetsdk::CheckAnswer(Bytes(answer), answer.size(), Bytes(change), CamsimKey().data());
    // A bad signature doesn't suppress the reading: the status is still reported, with verified
    // false, and the caller has to look at both.
    ASSERT_TRUE(reading);
    // The two sides have separate enum types, so they are compared by number, and their numbering
    // must stay in step.
    EXPECT_EQ(static_cast<int>(reading->status), static_cast<int>(c.status));
    EXPECT_EQ(reading->verified, c.verified);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, DhAnswer,
    testing::Values(AnswerCase{"Applied", dh::Status::Applied, Signer::Device, true},
                    AnswerCase{"ForgedSuccess", dh::Status::Applied, Signer::OtherKey, false},
                    AnswerCase{"UnsignedSuccess", dh::Status::Applied, Signer::Nobody, false},
                    AnswerCase{"WrongLogin", dh::Status::WrongLogin, Signer::Device, true},
                    AnswerCase{"UnknownNonce", dh::Status::UnknownNonce, Signer::Device, true},
                    AnswerCase{"UnsignedUnknownNonce", dh::Status::UnknownNonce, Signer::Nobody,
                               false},
                    AnswerCase{"Replayed", dh::Status::Replayed, Signer::Device, true},
                    AnswerCase{"ForgedMalformed", dh::Status::Malformed, Signer::OtherKey, false}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(DhAnswerMatch, IgnoresAnswersToAnotherChangeAndUnknownStatuses)
{
    const DhDeviceInfo record = LobbyRecord();
    const std::string change = BuildChange(record, CamsimKey(), "10.77.1.50", 7);
    // Identical to the first change but for sequence 8 instead of 7, so the sequence alone must
    // tell their answers apart.
    const std::string later = BuildChange(record, CamsimKey(), "10.77.1.50", 8);
    const auto laterRequest = dh::DecodeRequest(later);
    ASSERT_TRUE(laterRequest);
    const std::string answer =
        dh::EncodeAnswer(laterRequest->change, dh::Status::Applied, CamsimKey());
    const unsigned char *key = CamsimKey().data();
    EXPECT_FALSE(dhnetsdk::CheckAnswer(Bytes(answer), answer.size(), Bytes(change), key));
    // Matched with its own change this time, so only the missing last byte can cause the refusal.
    EXPECT_FALSE(dhnetsdk::CheckAnswer(Bytes(answer), answer.size() - 1, Bytes(later), key));
    std::string unknownStatus = answer;
    // Even if the signature no longer fits, that alone would still give an unverified reading, so
    // getting none shows that the status itself was refused.
    unknownStatus[46] = 5;
    EXPECT_FALSE(
        dhnetsdk::CheckAnswer(Bytes(unknownStatus), unknownStatus.size(), Bytes(later), key));
}

} // namespace
