/*
 * Checks how camsim reads and writes the comma-separated text datagrams of its MPEG-4 devices.
 * Requests are built by Request, which scrambles the password with the shared key, and go through
 * DecodeRequest, which must either give back every field or refuse the datagram whole. The
 * remaining tests compare an encoded answer with its exact text and check the beginnings and sizes
 * of the deliberately odd chaos answers.
 */
#include "Mpeg4Codec.h"
#include "Mpeg4Chaos.h"
#include "Mpeg4PasswordKey.h"

#include <gtest/gtest.h>

namespace
{

// The password as the program puts it on the wire, XORed by hand here.
std::string Scrambled(const std::string &password)
{
    std::string out = password;
    // The key repeats when the password is longer than it. XOR undoes itself, so the decoder gets
    // the plain text back with the same key.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^
                                   mpeg4::kPasswordKey[i % mpeg4::kPasswordKey.size()]);
    return out;
}

// Puts the credentials last, where the commands other than Search carry them: the fields "6,<mac>"
// become "IMAGIAQUERY,6,<mac>,admin,<scrambled password>".
std::string Request(const std::string &fields, const std::string &password = "secret")
{
    return "IMAGIAQUERY," + fields + ",admin," + Scrambled(password);
}

TEST(CamsimMpeg4Codec, DecodesEveryCommand)
{
    // A search is the one request without MAC and credentials.
    const auto search = mpeg4::DecodeRequest("IMAGIAQUERY,0");
    ASSERT_TRUE(search);
    EXPECT_EQ(search->command, Mpeg4Command::Search);

    const auto network =
        mpeg4::DecodeRequest(Request("1,00-22-44-00-00-01,10.77.1.9,255.255.0.0,10.77.1.1"));
    ASSERT_TRUE(network);
    EXPECT_EQ(network->command, Mpeg4Command::Network);
    EXPECT_EQ(network->mac, "00-22-44-00-00-01");
    EXPECT_EQ(network->ip, "10.77.1.9");
    EXPECT_EQ(network->netmask, "255.255.0.0");
    EXPECT_EQ(network->gateway, "10.77.1.1");
    EXPECT_EQ(network->user, "admin");
    EXPECT_EQ(network->password, "secret");

    // The new MAC comes back with its mixed case unchanged.
    const auto mac = mpeg4::DecodeRequest(Request("2,00-22-44-00-00-01,0a-0B-0c-0D-0e-0F"));
    ASSERT_TRUE(mac);
    EXPECT_EQ(mac->command, Mpeg4Command::Mac);
    EXPECT_EQ(mac->newMac, "0a-0B-0c-0D-0e-0F");

    const auto name = mpeg4::DecodeRequest(Request("3,00-22-44-00-00-01,front door"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->command, Mpeg4Command::Name);
    EXPECT_EQ(name->newName, "front door");

    const auto port = mpeg4::DecodeRequest(Request("4,00-22-44-00-00-01,8080"));
    ASSERT_TRUE(port);
    EXPECT_EQ(port->command, Mpeg4Command::HttpPort);
    EXPECT_EQ(port->httpPort, 8080);

    // With an empty password the datagram ends in the comma after "admin"; that is a valid request
    // and not a missing field.
    const auto factory = mpeg4::DecodeRequest(Request("6,00-22-44-00-00-01", ""));
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->command, Mpeg4Command::Factory);
    EXPECT_EQ(factory->mac, "00-22-44-00-00-01");
    EXPECT_EQ(factory->password, "");
}

TEST(CamsimMpeg4Codec, ScrambledPasswordMayHoldCommas)
{
    // A plain byte that scrambles to "," at each of the first two places.
    std::string password;
    // Scrambling computes (',' ^ key) ^ key, which is ',' again, so the password's first two wire
    // bytes look like separators.
    password += static_cast<char>(',' ^ mpeg4::kPasswordKey[0]);
    password += static_cast<char>(',' ^ mpeg4::kPasswordKey[1]);
    password += "pw";
    const std::string wire = Request("6,00-22-44-00-00-01", password);
    // Makes sure that the wire really holds adjacent commas, without which the test would prove
    // nothing. The decoder has to take everything after the user's comma as password instead of
    // splitting at each one.
    ASSERT_NE(wire.find(",,"), std::string::npos);
    const auto request = mpeg4::DecodeRequest(wire);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->user, "admin");
    EXPECT_EQ(request->password, password);
}

TEST(CamsimMpeg4Codec, RefusesMalformedRequests)
{
    const std::string mac = "00-22-44-00-00-01";
    // Each entry breaks one rule of the format. The first is given its length, 14, so that the
    // trailing zero byte is kept; "10" must not be read as command 1; 65536 is one above the
    // highest port; and a name of 101 bytes is already too long.
    const std::string cases[] = {
        std::string("IMAGIAQUERY,0\0", 14),
        "imagiaquery,0",
        "IMAGIAQUERY,0,",
        "IMAGIAQUERY",
        Request("5," + mac),
        Request("10," + mac),
        "IMAGIAQUERY,6," + mac,
        Request("6,"),
        Request("1," + mac + ",10.77.1,255.255.255.0,10.77.1.1"),
        Request("1," + mac + ",10.77.1.9,255.255.255.0"),
        Request("2," + mac + ",00:11:22:33:44:55"),
        Request("2," + mac + ",00-11-22-33-44-5"),
        Request("3," + mac + ","),
        Request("4," + mac + ",0"),
        Request("4," + mac + ",65536"),
        Request("4," + mac + ",81x"),
        Request("3," + mac + "," + std::string(101, 'n')),
        Request("3," + mac + "," + std::string(200, 'n')),
    };
    for (const std::string &datagram : cases)
        EXPECT_FALSE(mpeg4::DecodeRequest(datagram)) << datagram;
}

TEST(CamsimMpeg4Codec, EncodesTheAnswer)
{
    const Mpeg4DeviceSettings device{"00-22-44-00-00-01", "10.77.1.161", 8080,
                                     "255.255.255.0",     "10.77.1.254", "imagia2"};
    // The wire joins IP and port with a colon and moves them ahead of the netmask. The closing
    // "camsim" does not come from the settings.
    EXPECT_EQ(mpeg4::EncodeAnswer(device),
              "IMAGIAREPLY,0,00-22-44-00-00-01,10.77.1.161:8080,255.255.255.0,10.77.1.254,"
              "imagia2,camsim");
}

TEST(CamsimMpeg4Codec, ChaosAnswersHaveTheirShapes)
{
    using mpeg4::ChaosDatagram;
    using mpeg4::ChaosKind;
    EXPECT_TRUE(
        ChaosDatagram(ChaosKind::OtherCommand).starts_with("IMAGIAREPLY,1,EE-EE-EE-EE-EE-"));
    EXPECT_TRUE(
        ChaosDatagram(ChaosKind::LowerCaseTag).starts_with("imagiareply,0,EE-EE-EE-EE-EE-"));
    EXPECT_TRUE(ChaosDatagram(ChaosKind::EmptyMac).starts_with("IMAGIAREPLY,0,,10.77.1.253:80,"));
    // OverLong and FullSize differ by a single byte, 251 against 250, so both sides of a size
    // limit are covered. Their MACs begin with EE and DD, which tells them apart.
    const std::string overLong = ChaosDatagram(ChaosKind::OverLong);
    EXPECT_EQ(overLong.size(), 251u);
    EXPECT_TRUE(overLong.starts_with("IMAGIAREPLY,0,EE-EE-EE-EE-EE-04,")) << overLong;
    const std::string fullSize = ChaosDatagram(ChaosKind::FullSize);
    EXPECT_EQ(fullSize.size(), 250u);
    EXPECT_TRUE(fullSize.starts_with("IMAGIAREPLY,0,DD-DD-DD-DD-DD-05,")) << fullSize;
    EXPECT_EQ(mpeg4::ChaosDatagrams().size(), 5u);
}

} // namespace
