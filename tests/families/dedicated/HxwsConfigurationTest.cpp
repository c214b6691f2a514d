// The two configure calls as the library receives them: order, target, the
// code-1 block read from the passed pointer, and the code-2 port buffer.
#include "HxwsConfiguration.h"
#include "AnsiCodePage.h"
#include "HxwsRecordBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

// Buffers are copied as bytes so that the checks can run after the configure call has returned.
// The endpoint and device stay as they were passed, because the tests compare them for identity
// with the fixture's own.
struct Call {
    SearchLibHandle endpoint;
    const void *device;
    Bytes user, password;
    int code;
    Bytes block; // code 1: the 272 bytes around the pointer; code 2: the 100-byte buffer
};

// Global because Record is handed over as a plain function pointer and has no other way to reach
// the test. It accumulates until it is cleared.
std::vector<Call> calls;

Bytes Copy(const void *from, std::size_t size)
{
    const auto *bytes = static_cast<const unsigned char *>(from);
    return Bytes(bytes, bytes + size);
}

// Copies what the library would read, while the buffers still exist.
int SEARCHLIB_CALL Record(SearchLibHandle endpoint, const SearchLibCommandTarget *target, int code,
                          const void *data)
{
    // With code 1 the pointer lies 164 bytes into a larger block, so the copy starts before it and
    // runs 108 bytes past its start (272 - 164). The pointer must therefore lead into such a
    // block; with any other code, 100 bytes are read from the pointer itself. User and password
    // are read at 100 bytes each whatever their text length, which lets the tests check the bytes
    // behind the text too.
    const auto *bytes = static_cast<const unsigned char *>(data);
    calls.push_back({endpoint, target->device, Copy(target->user, 100), Copy(target->password, 100),
                     code, code == 1 ? Copy(bytes - 164, 272) : Copy(bytes, 100)});
    return 0;
}

// Builds a whole expected field, so that an equality check covers the zero bytes after the text as
// well. The text must not be longer than width, since the copy has no bound of its own.
Bytes Text(const std::string &text, std::size_t width)
{
    Bytes field(width, 0);
    std::copy(text.begin(), text.end(), field.begin());
    return field;
}

// offset + width must stay within the block; nothing here checks it.
Bytes At(const Bytes &block, std::size_t offset, std::size_t width)
{
    return Bytes(block.begin() + long(offset), block.begin() + long(offset + width));
}

class SendHxwsConfigurationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The code page decides how many bytes a character of the name takes; the cutting test
        // relies on two-byte characters.
        platform::SetAnsiCodePage(QStringLiteral("936"));
        calls.clear();
        values.user = QStringLiteral("admin");
        values.password = QStringLiteral("secret");
        values.name = QStringLiteral("lobby");
        values.ip = QStringLiteral("192.168.1.20");
        values.netmask = QStringLiteral("255.255.255.0");
        values.gateway = QStringLiteral("192.168.1.1");
        values.mac = QStringLiteral("00-11-22-33-44-55");
        values.httpPort = 80;
    }

    // Returns all calls recorded since the last clear, not just those of this send. A test that
    // sends twice clears calls in between, or index 0 would still be the first send.
    std::vector<Call> Send()
    {
        SendHxwsConfiguration(endpoint, stored, values, &Record);
        return calls;
    }

    // An arbitrary value that is compared but never dereferenced by the recorder.
    SearchLibHandle endpoint = reinterpret_cast<SearchLibHandle>(0x1234);
    HxwsDeviceInfo stored = HxwsRecordBuilder().Key("HX000001").Ip("10.77.1.100");
    HxwsConfigurationValues values;
};

TEST_F(SendHxwsConfigurationTest, SendsCodeOneThenCodeTwoForTheStoredRecord)
{
    const std::vector<Call> sent = Send();
    ASSERT_EQ(sent.size(), 2u);
    for (const Call &call : sent) {
        EXPECT_EQ(call.endpoint, endpoint);
        EXPECT_EQ(call.device, &stored);
        EXPECT_EQ(call.user, Text("admin", 100));
        EXPECT_EQ(call.password, Text("secret", 100));
    }
    EXPECT_EQ(sent[0].code, 1);
    EXPECT_EQ(sent[1].code, 2);
    // Port 80: the two characters 8 and 0, then zero bytes to the 100th.
    EXPECT_EQ(sent[1].block, Text("80", 100));
}

TEST_F(SendHxwsConfigurationTest, CodeOneBlockLiesAroundThePassedIpField)
{
    const Bytes block = Send().at(0).block;
    const std::size_t ip = 164; // the passed pointer
    EXPECT_EQ(At(block, ip + 0, 16), Text("192.168.1.20", 16));
    EXPECT_EQ(At(block, ip + 16, 16), Text("255.255.255.0", 16));
    EXPECT_EQ(At(block, ip + 32, 18), Text("00-11-22-33-44-55", 18));
    EXPECT_EQ(At(block, ip + 50, 16), Text("192.168.1.1", 16));
    EXPECT_EQ(At(block, ip - 57, 41), Text("lobby", 41));
    // Everything else, the HTTP port field included, is zero.
    Bytes rest = block;
    // These are the fields checked above as offsets from the block's start: 107 is 164 - 57, 196
    // is 164 + 32 and 214 is 164 + 50. Overwriting them with a marker leaves any stray non-zero
    // byte visible in the loop below.
    for (auto [offset, width] : {std::pair{107, 41}, {164, 16}, {180, 16}, {196, 18}, {214, 16}})
        std::fill_n(rest.begin() + offset, width, 0xEE);
    for (std::size_t i = 0; i < rest.size(); ++i)
        EXPECT_TRUE(rest[i] == 0 || rest[i] == 0xEE) << i;
}

TEST_F(SendHxwsConfigurationTest, TextsAreBoundedByTheirFieldsAndNamesCutAtACharacter)
{
    // Each text is longer than its field, and one byte is kept for the terminator: 45 characters
    // become 40 in the 41-byte name, 30 become 17 in the mac, 19 become 15 in the ip and 150
    // become 99 in the user.
    values.name = QString(45, u'n');
    values.mac = QString(30, u'm');
    values.ip = QStringLiteral("1234567890123456789");
    values.user = QString(150, u'u');
    values.httpPort = 65535;
    std::vector<Call> sent = Send();
    // Refers into sent, so it must not be used after sent is assigned again below.
    const Bytes &block = sent.at(0).block;
    EXPECT_EQ(At(block, 107, 41), Text(std::string(40, 'n'), 41));
    EXPECT_EQ(At(block, 196, 18), Text(std::string(17, 'm'), 18));
    EXPECT_EQ(At(block, 164, 16), Text("123456789012345", 16));
    EXPECT_EQ(sent[0].user, Text(std::string(99, 'u'), 100));
    EXPECT_EQ(sent[1].block, Text("65535", 100));

    // "a" and twenty two-byte characters need 41 bytes: the last one is left out.
    calls.clear();
    values.name = QStringLiteral("a") + QString(20, QChar(0x8BBE)); // 设
    sent = Send();
    // One byte for the letter and 19 * 2 for the characters make 39. The field has room for 40
    // before its terminator, but half a character must not fill the last byte, so it stays zero.
    std::string expected = "a";
    for (int i = 0; i < 19; ++i)
        expected += "\xC9\xE8";
    EXPECT_EQ(At(sent.at(0).block, 107, 41), Text(expected, 41));
}

} // namespace
