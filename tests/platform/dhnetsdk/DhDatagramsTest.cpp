// dhnetsdk's datagrams against camsim's own DH codec: replies camsim encodes
// decode into the record the page reads, changes the SDK builds are taken by
// camsim with the right password only, and every malformed datagram is dropped.
#include "DhDatagrams.h"
#include "DhCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

const DhDeviceSettings kLobby{"00:44:66:00:00:01", "10.77.1.200", "255.255.255.0",
                              "10.77.1.254",       "lobby",       8080};
const dh::Nonce kNonce{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

const unsigned char *Bytes(const std::string &datagram)
{
    return reinterpret_cast<const unsigned char *>(datagram.data());
}

bool Decodes(const std::string &datagram, DhDeviceInfo *record)
{
    return dhnetsdk::DecodeReply(Bytes(datagram), datagram.size(), record);
}

DhDeviceInfo LobbyRecord()
{
    DhDeviceInfo record;
    EXPECT_TRUE(Decodes(dh::EncodeReply(kLobby, kNonce), &record));
    return record;
}

std::string BuildChange(const DhDeviceInfo &device, const char *password, const char *newIp,
                        std::uint32_t sequence = 7)
{
    unsigned char out[dhnetsdk::kChangeSize];
    const dhnetsdk::ChangeParts parts{&device, "admin", password, newIp, sequence};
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
    EXPECT_EQ(std::memcmp(record.sdkPrivate, kNonce.data(), kNonce.size()), 0);
}

TEST(DhReply, LongestTextsFitTheirFields)
{
    DhDeviceSettings longest = kLobby;
    longest.name = std::string(63, 'n');
    longest.ip = "255.255.255.255";
    DhDeviceInfo record;
    ASSERT_TRUE(Decodes(dh::EncodeReply(longest, kNonce), &record));
    EXPECT_EQ(std::string(record.name), longest.name);
    EXPECT_STREQ(record.ip, "255.255.255.255");
}

TEST(DhReply, DropsEveryMalformedKind)
{
    const auto malformed = dh::MalformedReplies(kNonce);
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
    std::string headerTail = dh::EncodeReply(kLobby, kNonce);
    headerTail[7] = 1;
    DhDeviceInfo out;
    EXPECT_FALSE(Decodes(search, &out));
    EXPECT_FALSE(Decodes(BuildChange(record, "camsim", "10.77.1.50"), &out));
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

TEST(DhChange, CarriesTheRecordsIdentityAndIsSignedWithThePassword)
{
    const DhDeviceInfo record = LobbyRecord();
    const std::string change = BuildChange(record, "camsim", "10.77.1.50", 42);
    ASSERT_EQ(change.size(), dhnetsdk::kChangeSize);
    const auto request = dh::DecodeRequest(change);
    ASSERT_TRUE(request);
    ASSERT_EQ(request->kind, dh::Request::Kind::Change);
    EXPECT_EQ(request->change.mac, kLobby.mac);
    EXPECT_EQ(request->change.nonce, kNonce);
    EXPECT_EQ(request->change.sequence, 42u);
    EXPECT_EQ(request->change.user, "admin");
    EXPECT_EQ(request->change.newIp, "10.77.1.50");
    EXPECT_TRUE(dh::SignatureMatches(request->change, "camsim"));
    EXPECT_FALSE(dh::SignatureMatches(request->change, "camsin"));
    EXPECT_EQ(change.find("camsim"), std::string::npos) << "the password crossed the wire";
}

TEST(DhChange, RefusesTextsThatDoNotFit)
{
    const DhDeviceInfo record = LobbyRecord();
    DhDeviceInfo longMac = record;
    std::memset(longMac.mac, 'A', 20);
    char unterminatedIp[DH_IP_BUFFER_SIZE];
    std::memset(unterminatedIp, '1', sizeof unterminatedIp);
    char unterminatedPassword[DH_LOGIN_TEXT_SIZE];
    std::memset(unterminatedPassword, 'p', sizeof unterminatedPassword);
    EXPECT_TRUE(BuildChange(longMac, "camsim", "10.77.1.50").empty());
    EXPECT_TRUE(BuildChange(record, "camsim", "10.77.100.100.100.1").empty());
    unsigned char out[dhnetsdk::kChangeSize];
    EXPECT_EQ(dhnetsdk::BuildChange({&record, "admin", "camsim", unterminatedIp, 1}, out), 0u);
    EXPECT_EQ(dhnetsdk::BuildChange({&record, "admin", unterminatedPassword, "10.77.1.50", 1}, out),
              0u);
}

struct AnswerCase {
    const char *label;
    dh::Status status;
    const char *devicePassword;
    dhnetsdk::AnswerVerdict verdict;
};

class DhAnswer : public testing::TestWithParam<AnswerCase>
{
};

TEST_P(DhAnswer, IsReadAsTheDeviceMeantIt)
{
    const AnswerCase &c = GetParam();
    const std::string change = BuildChange(LobbyRecord(), "camsim", "10.77.1.50");
    const auto request = dh::DecodeRequest(change);
    ASSERT_TRUE(request);
    const std::string answer = dh::EncodeAnswer(request->change, c.status, c.devicePassword);
    EXPECT_EQ(dhnetsdk::CheckAnswer(Bytes(answer), answer.size(), Bytes(change), "camsim"),
              c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Statuses, DhAnswer,
                         testing::Values(AnswerCase{"Applied", dh::Status::Applied, "camsim",
                                                    dhnetsdk::AnswerVerdict::Applied},
                                         AnswerCase{"ForgedSuccess", dh::Status::Applied, "guess",
                                                    dhnetsdk::AnswerVerdict::NotAnAnswer},
                                         AnswerCase{"WrongLogin", dh::Status::WrongLogin, "camsim",
                                                    dhnetsdk::AnswerVerdict::WrongLogin},
                                         AnswerCase{"UnknownNonce", dh::Status::UnknownNonce,
                                                    "camsim", dhnetsdk::AnswerVerdict::StaleRecord},
                                         AnswerCase{"Replayed", dh::Status::Replayed, "camsim",
                                                    dhnetsdk::AnswerVerdict::Refused},
                                         AnswerCase{"Malformed", dh::Status::Malformed, "camsim",
                                                    dhnetsdk::AnswerVerdict::Refused}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(DhAnswerMatch, IgnoresAnswersToAnotherChange)
{
    const DhDeviceInfo record = LobbyRecord();
    const std::string change = BuildChange(record, "camsim", "10.77.1.50", 7);
    const std::string later = BuildChange(record, "camsim", "10.77.1.50", 8);
    const auto laterRequest = dh::DecodeRequest(later);
    ASSERT_TRUE(laterRequest);
    const std::string answer =
        dh::EncodeAnswer(laterRequest->change, dh::Status::Applied, "camsim");
    EXPECT_EQ(dhnetsdk::CheckAnswer(Bytes(answer), answer.size(), Bytes(change), "camsim"),
              dhnetsdk::AnswerVerdict::NotAnAnswer);
    EXPECT_EQ(dhnetsdk::CheckAnswer(Bytes(answer), answer.size() - 1, Bytes(later), "camsim"),
              dhnetsdk::AnswerVerdict::NotAnAnswer);
}

} // namespace
