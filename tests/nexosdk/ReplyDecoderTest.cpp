/*
 * Feeds whole datagrams to nexo::DecodeReply and checks either the record that comes out or that
 * the datagram is refused. A DecodeCase pairs its datagram with a function that inspects the
 * record, while a DropCase needs the datagram alone. The two tables show where refusal ends and a
 * partial result begins: a fault in either of the first two items drops the datagram, whereas a
 * later field without a line feed just stops decoding and keeps what was read before it.
 */
#include "CaseName.h"
#include "LumoBytes.h"
#include "LumoReplyDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{

using lumo_test::Bytes;
using lumo_test::Fields;
using lumo_test::Header;
using lumo_test::Item;
using lumo_test::Reply;

// A text that fills its field has no terminator, so the search for the NUL is bounded by the array
// width, which the template deduces from the argument. A name made of 32 characters comes back
// whole without reading into the next field.
template <std::size_t Width> std::string Text(const char (&field)[Width])
{
    return std::string(field, strnlen(field, Width));
}

struct DecodeCase {
    const char *what;
    std::string datagram;
    std::function<void(const LumoDeviceRecord &)> check;
    friend void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.what; }
};

class ReplyDecoderTest : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(ReplyDecoderTest, DecodesDeviceDescription)
{
    const DecodeCase &c = GetParam();
    const std::vector<std::uint8_t> data = Bytes(c.datagram);
    // The record is deliberately left unset: the defaults checked below, such as kind 1 and empty
    // texts, have to be written by the decoder itself.
    LumoDeviceRecord record;
    ASSERT_TRUE(nexo::DecodeReply(data.data(), data.size(), &record)) << c.what;
    // These two values hold for each accepted reply, whatever items it carries, so they are
    // checked here and not in the separate check functions.
    EXPECT_EQ(record.size, 268u);
    EXPECT_EQ(record.inUse, 1);
    c.check(record);
}

const Fields kCam1 = {
    {501, "cam1"}, {502, "192.168.1.20"}, {503, "80"}, {504, "554"}, {509, "00:11:22:33:44:55"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyDecoderTest,
    testing::Values(
        DecodeCase{"fields of a plain reply", Reply(kCam1),
                   [](const LumoDeviceRecord &r) {
                       EXPECT_EQ(Text(r.name), "cam1");
                       EXPECT_EQ(Text(r.ip), "192.168.1.20");
                       EXPECT_EQ(r.httpPort, 80);
                       EXPECT_EQ(r.rtspPort, 554);
                       EXPECT_EQ(Text(r.mac), "00:11:22:33:44:55");
                       // The reply has neither item 511 nor item 512, so kind keeps its default of
                       // 1.
                       EXPECT_EQ(r.kind, 1);
                       EXPECT_EQ(Text(r.user), "");
                   }},
        DecodeCase{"every other field item",
                   Reply({{505, "192.168.1.1"},
                          {506, "255.255.255.0"},
                          {507, "8.8.8.8"},
                          {508, "8.8.4.4"},
                          {510, "-42"},
                          {511, "IPC-7"}}),
                   [](const LumoDeviceRecord &r) {
                       EXPECT_EQ(Text(r.gateway), "192.168.1.1");
                       EXPECT_EQ(Text(r.netmask), "255.255.255.0");
                       EXPECT_EQ(Text(r.dns1), "8.8.8.8");
                       EXPECT_EQ(Text(r.dns2), "8.8.4.4");
                       EXPECT_EQ(r.value510, -42);
                       EXPECT_EQ(Text(r.typeTag), "IPC-7");
                   }},
        DecodeCase{"second form, code 7", Reply({{501, "alt"}}, lumo_test::kDeviceInfoAlt),
                   [](const LumoDeviceRecord &r) { EXPECT_EQ(Text(r.name), "alt"); }},
        DecodeCase{"KVRA_001 sets kind 2", Reply({{511, "KVRA_001"}}),
                   [](const LumoDeviceRecord &r) { EXPECT_EQ(r.kind, 2); }},
        DecodeCase{"one more character keeps kind 1", Reply({{511, "KVRA_0012"}}),
                   [](const LumoDeviceRecord &r) {
                       // The match covers nine bytes, the eight characters of KVRA_001 and a NUL.
                       // Here the ninth byte is '2', so it fails; in the next case the ninth byte
                       // is a NUL and the x after it is not looked at.
                       EXPECT_EQ(r.kind, 1);
                       EXPECT_EQ(Text(r.typeTag), "KVRA_0012");
                   }},
        DecodeCase{"the 9 bytes with the NUL match", Reply({{511, std::string("KVRA_001\0x", 10)}}),
                   [](const LumoDeviceRecord &r) { EXPECT_EQ(r.kind, 2); }},
        DecodeCase{"a shorter tag does not match", Reply({{511, "KVRA"}}),
                   [](const LumoDeviceRecord &r) { EXPECT_EQ(r.kind, 1); }},
        DecodeCase{"item 512 after KVRA_001 wins", Reply({{511, "KVRA_001"}, {512, "7"}}),
                   [](const LumoDeviceRecord &r) { EXPECT_EQ(r.kind, 7); }},
        DecodeCase{"KVRA_001 after item 512 wins", Reply({{512, "7"}, {511, "KVRA_001"}}),
                   [](const LumoDeviceRecord &r) { EXPECT_EQ(r.kind, 2); }},
        DecodeCase{"ports are taken modulo 65536", Reply({{503, "70000"}, {504, "-1"}}),
                   [](const LumoDeviceRecord &r) {
                       // 70000 - 65536 = 4464, and -1 wraps to 65535: a port keeps just the low 16
                       // bits of the parsed number.
                       EXPECT_EQ(r.httpPort, 4464);
                       EXPECT_EQ(r.rtspPort, 65535);
                   }},
        DecodeCase{"decimals read as atoi does",
                   Reply({{510, " \t+17x5"}, {512, "abc"}, {503, "  8080 "}}),
                   [](const LumoDeviceRecord &r) {
                       // Leading blanks and a plus sign are skipped and parsing stops at the x,
                       // which gives 17. Text without digits yields 0, and for item 512 that 0
                       // replaces the default kind of 1.
                       EXPECT_EQ(r.value510, 17);
                       EXPECT_EQ(r.kind, 0);
                       EXPECT_EQ(r.httpPort, 8080);
                   }},
        DecodeCase{"out-of-range decimals clamp",
                   Reply({{510, "99999999999"}, {512, "-99999999999"}}),
                   [](const LumoDeviceRecord &r) {
                       EXPECT_EQ(r.value510, 2147483647);
                       // The lowest 32-bit value is written as a subtraction because 2147483648
                       // does not fit an int literal.
                       EXPECT_EQ(r.kind, -2147483647 - 1);
                   }},
        DecodeCase{"long texts fill the field without a terminator",
                   Reply({{501, std::string(40, 'n')}, {509, std::string(25, 'm')}}),
                   [](const LumoDeviceRecord &r) {
                       // The strings are built with an explicit length because the fields hold no
                       // NUL: of 40 characters 32 are kept, and of 25 the MAC keeps 20.
                       EXPECT_EQ(std::string(r.name, 32), std::string(32, 'n'));
                       EXPECT_EQ(std::string(r.mac, 20), std::string(20, 'm'));
                       EXPECT_EQ(r.value510, 0); // the next field is untouched
                   }},
        DecodeCase{"a short text is NUL-padded", Reply({{501, "abcdefgh"}, {501, "ab"}}),
                   [](const LumoDeviceRecord &r) {
                       // The second item 501 is shorter than the first, so without padding
                       // "cdefgh" would remain behind "ab". The eight bytes compared are exactly
                       // those the first text had filled.
                       EXPECT_EQ(std::memcmp(r.name, "ab\0\0\0\0\0\0", 8), 0);
                   }},
        DecodeCase{"later items overwrite, unknown codes are skipped",
                   Reply({{502, "10.0.0.1"}, {9999, "junk"}, {513, "1"}, {502, "10.0.0.2"}}),
                   [](const LumoDeviceRecord &r) { EXPECT_EQ(Text(r.ip), "10.0.0.2"); }},
        DecodeCase{"a field without a line feed ends decoding",
                   Reply({{501, "cam1"}}) + Header(502) + std::string(300, 'x') + Item(503, "80"),
                   [](const LumoDeviceRecord &r) {
                       EXPECT_EQ(Text(r.name), "cam1");
                       EXPECT_EQ(Text(r.ip), "");
                       // Item 503 is well formed but stands behind the broken 502, so it is not
                       // reached and the port stays 0. The decoder does not search ahead for the
                       // next header.
                       EXPECT_EQ(r.httpPort, 0);
                   }},
        DecodeCase{"no field items still gives a record", Reply({}),
                   [](const LumoDeviceRecord &r) {
                       // The two leading items are enough for a record, so a caller can receive
                       // one with an empty MAC.
                       EXPECT_EQ(Text(r.mac), "");
                       EXPECT_EQ(r.kind, 1);
                   }}),
    [](const testing::TestParamInfo<DecodeCase> &info) { return CaseName(info.param.what); });

struct DropCase {
    const char *what;
    std::string datagram;
    friend void PrintTo(const DropCase &c, std::ostream *os) { *os << c.what; }
};

class ReplyDropTest : public testing::TestWithParam<DropCase>
{
};

TEST_P(ReplyDropTest, DropsDatagram)
{
    const std::vector<std::uint8_t> data = Bytes(GetParam().datagram);
    // After a refusal only the return value is checked; the tests fix nothing about what the
    // record then contains.
    LumoDeviceRecord record;
    EXPECT_FALSE(nexo::DecodeReply(data.data(), data.size(), &record)) << GetParam().what;
}

// Sixteen bytes are one short of the smallest item. The case with code 5 carries the same good
// fields as the plain reply, so the code of the second item alone causes the refusal. In the last
// case a complete 17-byte item is followed by a bare header that has no line feed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyDropTest,
    testing::Values(DropCase{"empty", ""}, DropCase{"16 bytes", Header(2)},
                    DropCase{"first item only", Item(2, "01000014")},
                    DropCase{"second item of code 5", Reply(kCam1, lumo_test::kModify)},
                    DropCase{"a search request", lumo_test::SearchRequest()},
                    DropCase{"first item without line feed", Header(2) + std::string(300, 'x')},
                    DropCase{"second item cut short", Item(2, "") + Header(4)}),
    [](const testing::TestParamInfo<DropCase> &info) { return CaseName(info.param.what); });

} // namespace
