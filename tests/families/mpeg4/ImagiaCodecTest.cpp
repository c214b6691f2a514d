/*
 * Checks both directions of the MPEG4 family's text protocol, without a socket. Answers go in as
 * raw datagrams and come out as device records, or as nothing when the header or the length is
 * wrong. Requests are compared byte for byte with the expected text, whose password part comes
 * from the same scrambling function the requests are expected to use. The tests therefore fix the
 * layout, the cuts and the limits of a request, but not the scrambled bytes themselves.
 */
#include "CaseName.h"
#include "ImagiaAnswer.h"
#include "ImagiaPasswordKey.h"
#include "ImagiaRequest.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace
{

// Passes the string's own length, so a NUL inside the datagram reaches the decoder.
std::optional<ImagiaDeviceInfo> Decode(const std::string &text)
{
    return imagia::DecodeAnswer(text.data(), text.size());
}

// Reads up to the first NUL, so the record's fields must be terminated.
QString Text(const char16_t *units)
{
    return QString::fromUtf16(units);
}

// A datagram and the fields it should give. The port is listed apart from the address because the
// record keeps it twice, as text in the address and as a number.
struct AnswerCase {
    const char *label;
    std::string datagram;
    const char16_t *mac;
    const char16_t *address;
    const char16_t *netmask;
    const char16_t *gateway;
    const char16_t *name;
    int httpPort;

    // Has gtest print the label instead of dumping the struct.
    friend void PrintTo(const AnswerCase &c, std::ostream *os) { *os << c.label; }
};

class AnswerTable : public testing::TestWithParam<AnswerCase>
{
};

TEST_P(AnswerTable, DecodesFields)
{
    const AnswerCase &c = GetParam();
    const auto device = Decode(c.datagram);
    // Ends the test when nothing was decoded, as the lines below read the record.
    ASSERT_TRUE(device) << c.label;
    EXPECT_EQ(Text(device->mac), QString::fromUtf16(c.mac)) << c.label;
    EXPECT_EQ(Text(device->address), QString::fromUtf16(c.address)) << c.label;
    EXPECT_EQ(Text(device->netmask), QString::fromUtf16(c.netmask)) << c.label;
    EXPECT_EQ(Text(device->gateway), QString::fromUtf16(c.gateway)) << c.label;
    EXPECT_EQ(Text(device->name), QString::fromUtf16(c.name)) << c.label;
    EXPECT_EQ(device->httpPort, c.httpPort) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTable,
    testing::Values(
        AnswerCase{"cam1",
                   "IMAGIAREPLY,0,00-11-22-33-44-55,192.168.1.20:80,255.255.255.0,192.168.1.1,Cam1",
                   u"00-11-22-33-44-55", u"192.168.1.20:80", u"255.255.255.0", u"192.168.1.1",
                   u"Cam1", 80},
        AnswerCase{"spaced mac",
                   "IMAGIAREPLY,0,00-11-22-33- 4-55,192.168.1.20:80,255.255.255.0,192.168.1.1,Cam1",
                   u"00-11-22-33-04-55", u"192.168.1.20:80", u"255.255.255.0", u"192.168.1.1",
                   u"Cam1", 80},
        AnswerCase{"empty mac shifts fields",
                   "IMAGIAREPLY,0,,192.168.1.20:80,255.255.255.0,192.168.1.1,Cam1,x",
                   u"192.168.1.20:80", u"255.255.255.0", u"192.168.1.1", u"Cam1", u"x", 0},
        AnswerCase{"name cut to 20 bytes",
                   "IMAGIAREPLY,0,AA,1.2.3.4:80,m,g,ABCDEFGHIJKLMNOPQRSTUVWXY", u"AA",
                   u"1.2.3.4:80", u"m", u"g", u"ABCDEFGHIJKLMNOPQRST", 80},
        AnswerCase{"ninth field ignored", "IMAGIAREPLY,0,AA,1.2.3.4:80,m,g,n,seven,eight", u"AA",
                   u"1.2.3.4:80", u"m", u"g", u"n", 80},
        AnswerCase{"port with trailing text", "IMAGIAREPLY,0,AA,192.168.1.20:81x,m,g,n", u"AA",
                   u"192.168.1.20:81x", u"m", u"g", u"n", 81},
        AnswerCase{"nothing after the colon", "IMAGIAREPLY,0,AA,192.168.1.20:,m,g,n", u"AA",
                   u"192.168.1.20:", u"m", u"g", u"n", 0},
        AnswerCase{"no colon: port 0", "IMAGIAREPLY,0,AA,192.168.1.20,m,g,n", u"AA",
                   u"192.168.1.20", u"m", u"g", u"n", 0},
        AnswerCase{"gbk name", "IMAGIAREPLY,0,AA,1.2.3.4:80,m,g,\xC9\xE3\xCF\xF1\xBB\xFA", u"AA",
                   u"1.2.3.4:80", u"m", u"g", u"\u6444\u50CF\u673A", 80}),
    [](const testing::TestParamInfo<AnswerCase> &info) { return CaseName(info.param.label); });

TEST(ImagiaAnswer, IgnoresOtherAnswersAndOverlongDatagrams)
{
    // The header must match in full: another number after it, lower case or a longer first word
    // each make it a different message.
    EXPECT_FALSE(Decode("IMAGIAREPLY,1,AA,1.2.3.4:80,m,g,n"));
    EXPECT_FALSE(Decode("imagiareply,0,AA,1.2.3.4:80,m,g,n"));
    EXPECT_FALSE(Decode("IMAGIAREPLYX,0,AA,1.2.3.4:80,m,g,n"));
    EXPECT_FALSE(Decode(""));
    EXPECT_FALSE(imagia::DecodeAnswer(nullptr, 0));

    // Checks both sides of the limit: exactly kMaxAnswerBytes is accepted, one byte more is
    // refused.
    std::string exact = "IMAGIAREPLY,0,AA,1.2.3.4:80,m,g,n,";
    exact.resize(imagia::kMaxAnswerBytes, 'z');
    EXPECT_TRUE(Decode(exact));
    EXPECT_FALSE(Decode(exact + "z"));
}

TEST(ImagiaAnswer, ToleratesHostileBytes)
{
    // The length is given because the literal holds a NUL: 16 bytes before it, the NUL, and 13
    // after make 30. Decoding ends at the NUL, so the MAC is AA and no address follows.
    const std::string embeddedNul("IMAGIAREPLY,0,AA\0BB,1.2.3.4:80", 30);
    const auto device = Decode(embeddedNul);
    ASSERT_TRUE(device);
    EXPECT_EQ(Text(device->mac), u"AA"_qs);
    EXPECT_EQ(Text(device->address), QString());

    const auto digits = Decode("IMAGIAREPLY,0,AA,1:99999999999999999,m,g,n");
    ASSERT_TRUE(digits);
    // A number too large for an int stops at the highest value instead of wrapping round.
    EXPECT_EQ(digits->httpPort, INT_MAX);
}

TEST(ImagiaAnswer, AddressIpIsLeftOfTheLastColon)
{
    ImagiaDeviceInfo device;
    // The + 1 copies the NUL too. Without it, the second, shorter text would still be followed by
    // the ":80" of the first.
    const auto set = [&](const char16_t *text) {
        std::char_traits<char16_t>::copy(device.address, text,
                                         std::char_traits<char16_t>::length(text) + 1);
    };
    set(u"192.168.1.20:80");
    EXPECT_EQ(ImagiaAddressIp(device), u"192.168.1.20"_qs);
    set(u"192.168.1.20");
    EXPECT_EQ(ImagiaAddressIp(device), u"192.168.1.20"_qs);
}

// The password field as a request carries it. The extra byte keeps the buffer terminated, and
// building the result from a C string ends it at the first zero byte, so it can be shorter than
// the password.
QByteArray Scrambled(const QByteArray &plain)
{
    QByteArray out(plain.size() + 1, '\0');
    imagia::ScramblePassword(static_cast<int>(plain.size()),
                             reinterpret_cast<unsigned char *>(out.data()),
                             reinterpret_cast<const unsigned char *>(plain.constData()));
    return QByteArray(out.constData());
}

TEST(ImagiaRequest, SearchIsThirteenBytes)
{
    EXPECT_EQ(imagia::SearchRequest(), QByteArray("IMAGIAQUERY,0"));
    EXPECT_EQ(imagia::SearchRequest().size(), 13);
}

TEST(ImagiaRequest, CommandTextsCarryTheScrambledPassword)
{
    const imagia::Credentials admin{u"admin"_qs, u"1234"_qs};
    const QByteArray pw = Scrambled("1234");
    // Makes sure that no byte of this password scrambles to zero, so the texts below carry all
    // four.
    ASSERT_EQ(pw.size(), 4);

    // The number after the first comma selects the command: 4 port, 1 network, 2 MAC, 3 name, 6
    // factory settings. The device's MAC follows, then the new values, and user and password come
    // last.
    EXPECT_EQ(imagia::PortRequest(u"00-11-22-33-44-55"_qs, 81, admin),
              "IMAGIAQUERY,4,00-11-22-33-44-55,81,admin," + pw);
    EXPECT_EQ(
        imagia::NetworkRequest(u"AA"_qs, u"10.0.0.2"_qs, u"255.0.0.0"_qs, u"10.0.0.1"_qs, admin),
        "IMAGIAQUERY,1,AA,10.0.0.2,255.0.0.0,10.0.0.1,admin," + pw);
    EXPECT_EQ(imagia::MacRequest(u"AA"_qs, u"00-11-22-33-44-66"_qs, admin),
              "IMAGIAQUERY,2,AA,00-11-22-33-44-66,admin," + pw);
    // Names travel in the ANSI code page: three characters become six bytes.
    EXPECT_EQ(imagia::NameRequest(u"AA"_qs, u"\u6444\u50CF\u673A"_qs, admin),
              "IMAGIAQUERY,3,AA,\xC9\xE3\xCF\xF1\xBB\xFA,admin," + pw);
    EXPECT_EQ(imagia::FactoryRequest(u"AA"_qs, admin), "IMAGIAQUERY,6,AA,admin," + pw);
}

TEST(ImagiaRequest, PasswordByteEqualToItsKeyByteCutsTheField)
{
    QByteArray password = "ab";
    // The third character equals the key byte at the same position and so scrambles to zero, which
    // ends the text. Only "ab" is sent; "cd" after it is lost.
    password.append(static_cast<char>(imagia::kPasswordKey[2]));
    password.append("cd");
    const imagia::Credentials credentials{u"u"_qs, QString::fromLatin1(password)};
    const auto request = imagia::FactoryRequest(u"AA"_qs, credentials);
    ASSERT_TRUE(request);
    EXPECT_EQ(*request, "IMAGIAQUERY,6,AA,u," + Scrambled("ab"));
}

TEST(ImagiaRequest, FieldsAreBoundedAndOverlongRequestsRefused)
{
    const imagia::Credentials credentials{u"u"_qs, u"p"_qs};
    // A name of 150 two-byte characters keeps 50 of them (100 bytes), never half of one.
    const auto named = imagia::NameRequest(u"AA"_qs, QString(150, QChar(0x6444)), credentials);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->count("\xC9\xE3"), 50);

    // Name, user and password of 100 characters each come to over 300 bytes with the header. The
    // result is then empty, so no shortened request can be sent.
    const imagia::Credentials longUser{QString(100, u'u'), QString(100, u'p')};
    EXPECT_FALSE(imagia::NameRequest(u"AA"_qs, QString(100, u'n'), longUser));
}

} // namespace
