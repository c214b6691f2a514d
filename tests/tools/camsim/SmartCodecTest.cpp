/*
 * Tests the smart codec in both directions. Requests are assembled from hand-built wire items and
 * decoded, while encoded items and descriptions are compared with such items rather than with the
 * codec's own output. The later tests follow an update further: credentials in Base64, the split
 * of an item into current and desired value, and the settings that result. Most tests are tables
 * in which a case prints its name, code or text on failure.
 */
#include "SmartCodec.h"
#include "WireBytes.h"

#include <gtest/gtest.h>

namespace
{

// Base64 of "admin:secret".
const std::string kCredentials = "YWUkaM59x0YpbvG0";

// Builds the ten items 501 to 510 of an update, with text of the form "current,desired". The last
// one can be replaced to spoil the set: an empty string leaves 510 out, while a 511 or a second
// 501 keeps the number of items at ten, so counting them would not reveal the error.
std::string UpdateFields(const std::string &lastField = WireItem(510, "1,1"))
{
    return WireItem(501, "cam1,cam2") + WireItem(502, "10.0.0.1,10.0.0.2") +
           WireItem(503, "80,8080") + WireItem(504, "554,8554") + WireItem(505, "g,g") +
           WireItem(506, "m,m") + WireItem(507, "d1,d1") + WireItem(508, "d2,d2") +
           WireItem(509, "AA,BB") + lastField;
}

TEST(CamsimSmartCodec, EncodesItemsAsTheWireHasThem)
{
    EXPECT_EQ(smart::EncodeItem(2, "01000014") + smart::EncodeItem(3, ""), kWireSearch);
    // Four different bytes make the order visible: the low byte 0x04 goes out first. Eight zero
    // bytes then fill the header up to 16.
    EXPECT_EQ(smart::EncodeItem(0x01020304, "x"),
              std::string("LUMO\x04\x03\x02\x01", 8) + std::string(8, '\0') + "x\n");
    // Text over 255 bytes is cut, not refused, and the line feed still follows the cut text.
    EXPECT_EQ(smart::EncodeItem(501, std::string(300, 'n')), WireItem(501, std::string(255, 'n')));
}

TEST(CamsimSmartCodec, DecodesEveryRequestKind)
{
    const auto search = smart::DecodeRequest(kWireSearch);
    ASSERT_TRUE(search);
    EXPECT_EQ(search->kind, SmartRequestKind::Search);

    const struct {
        std::uint32_t code;
        SmartRequestKind kind;
    } commands[] = {{8, SmartRequestKind::Reboot},
                    {10, SmartRequestKind::Restore},
                    {12, SmartRequestKind::Default}};
    for (const auto &command : commands) {
        const auto request =
            smart::DecodeRequest(WirePreamble() + WireItem(command.code, kCredentials + ",AA"));
        ASSERT_TRUE(request) << command.code;
        EXPECT_EQ(request->kind, command.kind);
        EXPECT_EQ(request->credentials, kCredentials);
        EXPECT_EQ(request->mac, "AA");
    }

    // 252 bytes plus ",AA" make 255, the longest text that is accepted; the refusal table has the
    // same item with one byte more.
    const auto longest =
        smart::DecodeRequest(WirePreamble() + WireItem(8, std::string(252, 'c') + ",AA"));
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->credentials.size(), 252u);

    const auto update =
        smart::DecodeRequest(WirePreamble() + WireItem(5, kCredentials + ",AA") + UpdateFields());
    ASSERT_TRUE(update);
    EXPECT_EQ(update->kind, SmartRequestKind::Update);
    EXPECT_EQ(update->mac, "AA");
    ASSERT_EQ(update->fields.size(), 10u);
    EXPECT_EQ(update->fields.at(501), "cam1,cam2");
    EXPECT_EQ(update->fields.at(510), "1,1");
}

TEST(CamsimSmartCodec, RefusesMalformedRequests)
{
    const std::string reboot = WireItem(8, kCredentials + ",AA");
    // Both spoiled copies differ from the valid search in a single byte. Offset 10 lies in the
    // reserved bytes 8 to 15, behind the tag and the code.
    std::string badTag = kWireSearch;
    badTag[0] = 'X';
    std::string badReserved = kWireSearch;
    badReserved[10] = 1;
    // Most cases stay close to a valid request, so that one rule is at stake. The cut item loses
    // just its final line feed, 41 of 42 bytes. The text with a NUL is built with an explicit
    // length of 5, because a plain literal would end at the NUL and test something else.
    const std::pair<const char *, std::string> cases[] = {
        {"empty", ""},
        {"preamble only", WirePreamble()},
        {"wrong tag", badTag},
        {"non-zero reserved bytes", badReserved},
        {"wrong preamble text", WireItem(2, "01000015") + WireItem(3, "")},
        {"first item not the preamble", WireItem(3, "") + WireItem(3, "")},
        {"trailing zero bytes", kWireSearch + std::string(10, '\0')},
        {"cut item", kWireSearch.substr(0, 41)},
        {"search with text", WirePreamble() + WireItem(3, "x")},
        {"search with a field", kWireSearch + WireItem(501, "x")},
        {"unknown command", WirePreamble() + WireItem(4, kCredentials + ",AA")},
        {"command without comma", WirePreamble() + WireItem(8, kCredentials)},
        {"command without mac", WirePreamble() + WireItem(8, kCredentials + ",")},
        {"reboot with a field", WirePreamble() + reboot + WireItem(501, "a,b")},
        {"text of 256 bytes", WirePreamble() + WireItem(8, std::string(253, 'c') + ",AA")},
        {"NUL in text", WirePreamble() + WireItem(8, std::string("c\0,AA", 5))},
        {"update missing 510",
         WirePreamble() + WireItem(5, kCredentials + ",AA") + UpdateFields("")},
        {"update with 511",
         WirePreamble() + WireItem(5, kCredentials + ",AA") + UpdateFields(WireItem(511, "1,1"))},
        {"update with 501 twice",
         WirePreamble() + WireItem(5, kCredentials + ",AA") + UpdateFields(WireItem(501, "1,1"))},
    };
    for (const auto &[what, datagram] : cases)
        EXPECT_FALSE(smart::DecodeRequest(datagram)) << what;
}

TEST(CamsimSmartCodec, EncodesDescriptionFieldsInOrder)
{
    SmartDeviceSettings device{"cam1",
                               "10.77.1.50",
                               8080,
                               554,
                               "10.77.1.254",
                               "255.0.0.0",
                               "10.77.1.254",
                               "0.0.0.0",
                               "00:11:22:00:00:01",
                               -5,
                               "KVRA_001",
                               2};
    // A description is the preamble, an empty item with code 4, then 501 to 512 in ascending
    // order. Numbers travel as decimal text, with the sign kept for -5, and the texts hold single
    // values, not the pairs of an update.
    const std::string expected =
        WirePreamble() + WireItem(4, "") + WireItem(501, "cam1") + WireItem(502, "10.77.1.50") +
        WireItem(503, "8080") + WireItem(504, "554") + WireItem(505, "10.77.1.254") +
        WireItem(506, "255.0.0.0") + WireItem(507, "10.77.1.254") + WireItem(508, "0.0.0.0") +
        WireItem(509, "00:11:22:00:00:01") + WireItem(510, "-5") + WireItem(511, "KVRA_001") +
        WireItem(512, "2");
    EXPECT_EQ(smart::EncodeDescription(device), expected);
}

TEST(CamsimSmartCodec, DecodesBase64Strictly)
{
    // An empty optional means refused, which differs from the empty string that empty input
    // decodes to. "YR==" fails because R is 010001: one byte needs just its top two bits, and the
    // four left over must be zero, as they are in Q (010000). The dash belongs to the URL variant
    // of the alphabet.
    const std::pair<const char *, std::optional<std::string>> cases[] = {
        {"", ""},
        {"YQ==", "a"},
        {"YWI=", "ab"},
        {"YWJj", "abc"},
        {"YWRtaW46", "admin:"},
        {"YWUkaM59x0YpbvG0", "admin:secret"},
        {"+/+/", "\xfb\xff\xbf"},
        {"YQ", std::nullopt},
        {"YQ=", std::nullopt},
        {"Y===", std::nullopt},
        {"YR==", std::nullopt},
        {"Y=Q=", std::nullopt},
        {"YW-j", std::nullopt},
        {"YWJj\n", std::nullopt},
    };
    for (const auto &[text, decoded] : cases)
        EXPECT_EQ(smart::DecodeBase64(text), decoded) << text;
}

TEST(CamsimSmartCodec, TakesTheDesiredHalfOfAnUpdateItem)
{
    // The values may contain commas themselves, so the device's current value decides where to
    // split: "a,b,c,d" with current "a,b" gives "c,d". If the text does not start with the current
    // value, the first comma splits it, as in "a,b,c" with "x". An empty desired half is a valid
    // result; a missing comma is not.
    const struct {
        const char *text;
        const char *current;
        std::optional<std::string> desired;
    } cases[] = {
        {"cam1,cam2", "cam1", "cam2"}, {"a,b,c,d", "a,b", "c,d"}, {"a,b,c", "x", "b,c"},
        {"cam1,", "cam1", ""},         {",new", "", "new"},       {"cam1", "cam1", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(smart::DesiredPart(c.text, c.current), c.desired) << c.text;
}

TEST(CamsimSmartCodec, AppliesAnUpdateOnlyWhenEveryFieldIsSound)
{
    SmartDeviceSettings device{"cam1", "10.0.0.1", 80, 554, "g", "m", "d1", "d2", "AA", 1, "T", 1};
    const auto request = [](const std::string &lastField) {
        // The dereference needs a request that decodes. The bad values used below do, since
        // decoding accepts them as text and ApplyUpdate is what refuses them.
        return *smart::DecodeRequest(WirePreamble() + WireItem(5, kCredentials + ",AA") +
                                     UpdateFields(lastField));
    };
    const auto updated = smart::ApplyUpdate(device, request(WireItem(510, "1,-7")));
    ASSERT_TRUE(updated);
    // Both trailing members, "T" and 1, have no item in an update and must come through unchanged,
    // while even the MAC can change.
    EXPECT_EQ(*updated, (SmartDeviceSettings{"cam2", "10.0.0.2", 8080, 8554, "g", "m", "d1", "d2",
                                             "BB", -7, "T", 1}));

    // 2147483648 is one more than a 32-bit signed integer holds. The blank in "1, 5" must not be
    // skipped, as a lenient number parser would do.
    for (const char *bad : {"1,x", "1,", "1,2147483648", "1, 5"})
        EXPECT_FALSE(smart::ApplyUpdate(device, request(WireItem(510, bad)))) << bad;

    // Starts from a sound request and overwrites field 503 alone, so a refusal can come from
    // nothing but the port.
    SmartRequest badPort = request(WireItem(510, "1,1"));
    for (const char *bad : {"80,70000", "80,-1", "80,+80", "80"}) {
        badPort.fields[503] = bad;
        EXPECT_FALSE(smart::ApplyUpdate(device, badPort)) << bad;
    }
}

} // namespace
