// The library's datagrams: the check every received reply passes, the bytes
// of the search and of the signed commands, and the reading of a command's
// answer, against layouts written out here and HMACs from Crypto.h (checked
// against published vectors by its own tests).
#include "Crypto.h"
#include "SearchLibReply.h"
#include "SearchLibRequests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

// Size of the record that follows the 8-byte header, so a whole reply is 8 + 272 = 280 bytes.
constexpr std::size_t kRecord = 272;

// Copies the characters without a terminator and does not grow the buffer. Callers pass a
// zero-filled buffer long enough for the text, and the zero after it ends the string.
void PutText(Bytes *bytes, std::size_t offset, const std::string &text)
{
    std::memcpy(bytes->data() + offset, text.data(), text.size());
}

// Builds the valid reply that the other tests spoil one byte or one field at a time. Offsets are
// written as 8 + n, where n is the field's place inside the record; the same n is used without the
// 8 once RecordOf has cut the header off.
Bytes GoodReply()
{
    Bytes reply = {'H', 'X', 'S', 'L', 1, 2, 0, 0};
    reply.resize(8 + kRecord, 0);
    PutText(&reply, 8 + 0, "HX000001");
    // Sixteen different bytes, 0xA0 to 0xAF at record offsets 33 to 48, so a copy that is shifted
    // or cut short shows up in the command test.
    for (std::size_t i = 0; i < 16; ++i)
        reply[8 + 33 + i] = static_cast<unsigned char>(0xA0 + i); // nonce
    PutText(&reply, 8 + 107, "cam");
    PutText(&reply, 8 + 148, "80");
    PutText(&reply, 8 + 164, "10.77.1.100");
    PutText(&reply, 8 + 180, "255.255.255.0");
    PutText(&reply, 8 + 196, "00-48-58-00-00-00");
    PutText(&reply, 8 + 214, "10.77.1.254");
    return reply;
}

// One way to spoil a datagram: overwrite the byte at an offset, or, when the offset is kResize,
// change the length to the given value.
struct ReplyCase {
    const char *what;
    std::size_t at; // byte to change, or npos to resize
    int value;      // new byte, or new size
};

// The largest size_t value can never be a real offset into a datagram, so it is free to mark the
// resize cases.
constexpr std::size_t kResize = std::string::npos;

TEST(SearchLibReply, AcceptsAWellFormedReplyAndPointsAtItsRecord)
{
    Bytes reply = GoodReply();
    // Bytes outside the text fields are not checked: they travel unchanged.
    reply[8 + 60] = 0xFF;
    reply[8 + 271] = 0xFF;
    EXPECT_EQ(searchlib::CheckReply(reply.data(), reply.size()), reply.data() + 8);
}

TEST(SearchLibReply, DropsEveryMalformedDatagram)
{
    const ReplyCase cases[] = {
        {"one byte short", kResize, 279},
        {"one byte long", kResize, 281},
        {"header only", kResize, 8},
        {"empty", kResize, 0},
        {"magic", 3, 'M'},
        {"version", 4, 2},
        {"type search", 5, 1},
        {"type command", 5, 3},
        {"code", 6, 1},
        {"last header byte", 7, 1},
    };
    for (const ReplyCase &c : cases) {
        // A fresh reply for each row keeps the faults apart, so a null result can only come from
        // the row's own change.
        Bytes reply = GoodReply();
        if (c.at == kResize)
            reply.resize(std::size_t(c.value), 0);
        else
            reply[c.at] = static_cast<unsigned char>(c.value);
        EXPECT_EQ(searchlib::CheckReply(reply.data(), reply.size()), nullptr) << c.what;
    }
}

TEST(SearchLibReply, DropsARecordWithAnyTextFieldUnterminated)
{
    // Record offset and width of each text field. The bytes in between, such as 49 to 106, belong
    // to no text field and are left out.
    const std::pair<std::size_t, std::size_t> fields[] = {
        {0, 33}, {107, 41}, {148, 16}, {164, 16}, {180, 16}, {196, 18}, {214, 16}};
    for (const auto &[offset, width] : fields) {
        Bytes reply = GoodReply();
        // Fills the field to its last byte and not beyond: offset 107 with width 41 ends at 147,
        // just before the field at 148. A reader that looked only for some later zero would still
        // find one there, so the check has to stop at the field's width.
        std::memset(reply.data() + 8 + offset, 'x', width);
        EXPECT_EQ(searchlib::CheckReply(reply.data(), reply.size()), nullptr) << offset;
        // The same text one byte shorter ends inside its field and passes.
        reply[8 + offset + width - 1] = 0;
        EXPECT_NE(searchlib::CheckReply(reply.data(), reply.size()), nullptr) << offset;
    }
}

// Cuts off the 8-byte header, giving the bare record that commands are built from and that the
// staleness check reads.
Bytes RecordOf(const Bytes &reply)
{
    return Bytes(reply.begin() + 8, reply.end());
}

// A device key as PBKDF2 would give it; any 32 bytes do for the codec.
const std::array<unsigned char, 32> kKey = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
// Differs from kKey in its first byte already, so an HMAC made with it stands for a signer who
// lacks the device key.
const std::array<unsigned char, 32> kOtherKey = {0x99};

// Owns the buffers a command is built from. Parts hands out pointers into them, so the fixture has
// to live until BuildCommand returns; a temporary in the same full expression, as in
// CommandFixture().Parts(3), lives long enough.
struct CommandFixture {
    Bytes device = RecordOf(GoodReply());
    std::array<char, 100> user{};
    // A whole record's worth of zeros, because the network command takes its settings from the
    // same offsets that a reply's record uses.
    Bytes block = Bytes(kRecord, 0);
    std::array<unsigned char, 100> port{};

    CommandFixture()
    {
        std::strcpy(user.data(), "admin");
        PutText(&block, 107, "renamed");
        PutText(&block, 164, "10.77.1.150");
        PutText(&block, 180, "255.255.0.0");
        PutText(&block, 196, "00-48-58-00-00-99");
        PutText(&block, 214, "10.77.1.1");
        std::strcpy(reinterpret_cast<char *>(port.data()), "8080");
    }

    // Code 1 gets the block and every other code the port buffer, so the unknown codes 0 and 3
    // still come with readable data. The sequence 0x01020304 has four different bytes, which makes
    // its byte order visible in the output.
    searchlib::CommandParts Parts(int code) const
    {
        return {
            device.data(), user.data(), kKey.data(), code, code == 1 ? block.data() : port.data(),
            0x01020304};
    }
};

std::string Hmac(const unsigned char *bytes, std::size_t length,
                 const std::array<unsigned char, 32> &key)
{
    unsigned char mac[crypto::kSha256Size];
    // EXPECT is used because GoogleTest's ASSERT macros cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(crypto::HmacSha256(key.data(), key.size(), bytes, length, mac));
    return std::string(reinterpret_cast<char *>(mac), sizeof mac);
}

TEST(SearchLibRequests, SearchIsTheBareHeader)
{
    unsigned char out[8];
    ASSERT_EQ(searchlib::BuildSearch(out), 8u);
    EXPECT_EQ(Bytes(out, out + 8), (Bytes{'H', 'X', 'S', 'L', 1, 1, 0, 0}));
}

TEST(SearchLibRequests, CommandsCarryKeyNonceUserDataAndAnHmacKeyedWithTheDeviceKey)
{
    const CommandFixture f;
    struct Expected {
        int code;
        std::size_t size;
        const unsigned char *data;
        std::size_t dataSize;
    };
    // The sizes add up as 161 bytes before the data, the data, and 32 bytes of HMAC: 161 + 123 +
    // 32 = 316 and 161 + 100 + 32 = 293. The 123 bytes are the block's offsets 107 to 229, from
    // the name field to the end of the last address field.
    const Expected cases[] = {{1, 316, f.block.data() + 107, 123}, {2, 293, f.port.data(), 100}};
    for (const Expected &e : cases) {
        unsigned char out[searchlib::kMaxCommandSize];
        ASSERT_EQ(searchlib::BuildCommand(f.Parts(e.code), out), e.size) << e.code;
        EXPECT_EQ(Bytes(out, out + 8), (Bytes{'H', 'X', 'S', 'L', 1, 3, std::uint8_t(e.code), 0}));
        // The key travels as its whole 33-byte field, terminator and padding included, and the
        // nonce follows unchanged from record offset 33.
        EXPECT_EQ(Bytes(out + 8, out + 41), Bytes(f.device.begin(), f.device.begin() + 33));
        EXPECT_EQ(Bytes(out + 41, out + 57), Bytes(f.device.begin() + 33, f.device.begin() + 49));
        // The sequence 0x01020304 is sent with its high byte first.
        EXPECT_EQ(Bytes(out + 57, out + 61), (Bytes{1, 2, 3, 4}));
        EXPECT_EQ(Bytes(out + 61, out + 161), Bytes(f.user.begin(), f.user.end()));
        EXPECT_EQ(Bytes(out + 161, out + 161 + e.dataSize), Bytes(e.data, e.data + e.dataSize));
        const std::size_t signedSize = 161 + e.dataSize;
        // The HMAC covers every byte before it, header included, so changing the code or the
        // sequence would break the signature too.
        EXPECT_EQ(std::string(reinterpret_cast<char *>(out) + signedSize, 32),
                  Hmac(out, signedSize, kKey));
    }
}

TEST(SearchLibRequests, RefusesUnknownCodesAndTextsWithoutTerminator)
{
    unsigned char out[searchlib::kMaxCommandSize];
    EXPECT_EQ(searchlib::BuildCommand(CommandFixture().Parts(3), out), 0u);
    EXPECT_EQ(searchlib::BuildCommand(CommandFixture().Parts(0), out), 0u);
    // Spoils a fresh fixture and tells whether BuildCommand answered 0. Building a new one on each
    // call keeps one fault from leaking into the next.
    const auto refused = [&](auto spoil, int code) {
        CommandFixture f;
        spoil(f);
        return searchlib::BuildCommand(f.Parts(code), out) == 0;
    };
    EXPECT_TRUE(refused([](CommandFixture &f) { f.user.fill('u'); }, 1));
    EXPECT_TRUE(refused([](CommandFixture &f) { std::memset(f.device.data(), 'k', 33); }, 1));
    EXPECT_TRUE(refused([](CommandFixture &f) { f.port.fill('8'); }, 2));
    EXPECT_TRUE(refused([](CommandFixture &f) { std::memset(f.block.data() + 107, 'n', 41); }, 1));
    EXPECT_TRUE(refused([](CommandFixture &f) { std::memset(f.block.data() + 214, '1', 16); }, 1));
    // The port command does not look at the block, nor the network command at the port.
    EXPECT_FALSE(refused([](CommandFixture &f) { f.port.fill('8'); }, 1));
}

// An answer as a device writes it, for the port command `command`.
Bytes Answer(const unsigned char *command, std::uint8_t status,
             const std::array<unsigned char, 32> &key)
{
    // The first 61 bytes are echoed from the command: header, key, nonce and sequence (8 + 33 + 16
    // + 4). They tie the answer to that one command.
    Bytes answer(command, command + 61);
    answer[5] = 4;
    answer.push_back(status);
    // The status sits at 61 and two zero bytes pad the signed part to 64. With the 32-byte HMAC
    // the answer is 96 bytes long.
    answer.resize(64, 0);
    const std::string mac = Hmac(answer.data(), answer.size(), key);
    answer.insert(answer.end(), mac.begin(), mac.end());
    return answer;
}

// A missing or foreign signature does not make the answer unreadable: the status is still
// returned, with verified false. Callers therefore have to look at both, since a forged success
// also reads as status 0.
TEST(SearchLibAnswer, IsTheDevicesWordOnlyWhenSignedWithTheDeviceKey)
{
    unsigned char command[searchlib::kMaxCommandSize];
    ASSERT_GT(searchlib::BuildCommand(CommandFixture().Parts(2), command), 0u);
    const struct {
        const char *what;
        std::uint8_t status;
        const std::array<unsigned char, 32> *signer; // null: HMAC zeroed
        bool verified;
    } cases[] = {
        {"applied", 0, &kKey, true},
        {"forged success", 0, &kOtherKey, false},
        {"unsigned success", 0, nullptr, false},
        {"wrong login", 1, &kKey, true},
        {"unknown nonce", 2, &kKey, true},
        {"forged unknown nonce", 2, &kOtherKey, false},
        {"replayed", 3, &kKey, true},
        {"unsigned malformed", 4, nullptr, false},
    };
    for (const auto &c : cases) {
        // A row without a signer is first signed with kKey, then has its HMAC bytes overwritten
        // with zeros, so its length stays 96.
        Bytes answer = Answer(command, c.status, c.signer ? *c.signer : kKey);
        if (!c.signer)
            std::fill(answer.begin() + 64, answer.end(), 0);
        ASSERT_EQ(answer.size(), 96u);
        const auto reading =
            searchlib::CheckAnswer(answer.data(), answer.size(), command, kKey.data());
        // Stops here when there is no reading, because the lines below dereference it.
        ASSERT_TRUE(reading) << c.what;
        EXPECT_EQ(int(reading->status), c.status) << c.what;
        EXPECT_EQ(reading->verified, c.verified) << c.what;
    }
}

TEST(SearchLibAnswer, IgnoresAnythingButAnAnswerToThisCommand)
{
    unsigned char command[searchlib::kMaxCommandSize];
    ASSERT_GT(searchlib::BuildCommand(CommandFixture().Parts(2), command), 0u);
    const struct {
        const char *what;
        std::size_t at; // byte to change, or kResize
        int value;
    } cases[] = {
        {"one byte short", kResize, 95},
        {"one byte long", kResize, 97},
        {"type reply", 5, 2},
        {"code of the other command", 6, 1},
        {"another key", 8, 'X'},
        {"another nonce", 41, 0x55},
        {"another sequence", 60, 5},
        {"unknown status", 61, 5},
        {"padding", 62, 1},
    };
    for (const auto &c : cases) {
        Bytes answer = Answer(command, 0, kKey);
        if (c.at == kResize)
            answer.resize(std::size_t(c.value), 0);
        else
            answer[c.at] = static_cast<unsigned char>(c.value);
        // The HMAC is not recomputed after the change, so it no longer fits the altered signed
        // bytes. A bad HMAC alone would still give an unverified reading, as the test above shows;
        // getting none at all proves that the length or the field itself was checked.
        EXPECT_FALSE(searchlib::CheckAnswer(answer.data(), answer.size(), command, kKey.data()))
            << c.what;
    }
}

TEST(SearchLibRecord, IsStaleOnceOlderThanItsDevicesNonceLifetime)
{
    Bytes record = RecordOf(GoodReply());
    constexpr std::uint64_t kArrival = 7'000'000;
    constexpr std::uint64_t kLifetimeMs = 600'000;
    // Lifetime and stamp are both zero here, as GoodReply left them, and such a record never
    // counts as stale, however late the time.
    EXPECT_FALSE(searchlib::RecordIsStale(record.data(), kArrival * 2)) << "no lifetime, no stamp";
    // 600 is 0x0258, so offset 67 gets 0x02 and offset 68 gets 0x58; the two higher bytes at 65
    // and 66 stay zero.
    record[68] = 600 & 0xFF; // lifetime 600 s at offset 65, big-endian
    record[67] = 600 >> 8;
    EXPECT_FALSE(searchlib::RecordIsStale(record.data(), kArrival * 2)) << "no stamp";
    searchlib::StampRecord(record.data(), kArrival);
    // Offset 76 holds the stamp's lowest byte: 7,000,000 is 0x6ACFC0, so 0xC0 is expected.
    EXPECT_EQ(record[76], kArrival & 0xFF);
    // The lifetime is in seconds and the clock in milliseconds. The limit itself still counts as
    // fresh: 7,600,000 is not stale, 7,600,001 is.
    EXPECT_FALSE(searchlib::RecordIsStale(record.data(), kArrival + kLifetimeMs));
    EXPECT_TRUE(searchlib::RecordIsStale(record.data(), kArrival + kLifetimeMs + 1));
}

} // namespace
