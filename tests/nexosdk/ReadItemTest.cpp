/*
 * Runs nexo::ReadItem over a table of byte strings and checks its verdict and, for accepted input,
 * the code, text and total size it reports. Each case is copied through Bytes into a vector and
 * handed to the single parameterised test. Together the cases fix the layout of an item: a 16-byte
 * header with the code at offset 4, at most 255 bytes of text, then a line feed.
 */
#include "CaseName.h"
#include "LumoBytes.h"
#include "LumoItemReader.h"

#include <gtest/gtest.h>

namespace
{

using lumo_test::Bytes;
using lumo_test::Header;

// When ok is false, the last three members are fillers that the test does not compare.
struct ReadCase {
    const char *what;
    std::string data;
    bool ok;
    std::uint32_t code;
    std::size_t textLength;
    std::size_t size;
    friend void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.what; }
};

class ReadItemTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadItemTest, ReadsOneItem)
{
    const ReadCase &c = GetParam();
    // The item is read from an exact-size heap copy, so an over-read is caught
    // by the sanitizers.
    const std::vector<std::uint8_t> data = Bytes(c.data);
    nexo::LumoItem item;
    ASSERT_EQ(nexo::ReadItem(data.data(), data.size(), &item), c.ok) << c.what;
    if (!c.ok)
        return;
    EXPECT_EQ(item.code, c.code);
    EXPECT_EQ(item.textLength, c.textLength);
    // The size counts header, text and line feed, 16 + 2 + 1 = 19 for "ab", so it is also the
    // offset of the next item.
    EXPECT_EQ(item.size, c.size);
    EXPECT_EQ(std::string(item.text, item.textLength), c.data.substr(16, c.textLength));
}

// These two lengths lie on either side of the limit: 255 characters give 16 + 255 + 1 = 272 bytes,
// one more is refused.
const std::string kText255(255, 'x');
const std::string kText256(256, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadItemTest,
    testing::Values(ReadCase{"empty text takes 17 bytes", Header(503) + "\n", true, 503, 0, 17},
                    ReadCase{"16 bytes are too few", Header(503), false, 0, 0, 0},
                    ReadCase{"code is little-endian, tag not examined",
                             "XXXX" + std::string("\x04\x03\x02\x01", 4) + std::string(8, '\x7f') +
                                 "ab\n",
                             true, 0x01020304, 2, 19},
                    ReadCase{"trailing bytes belong to the next item", Header(509) + "aa:bb\nLUMO",
                             true, 509, 5, 22},
                    ReadCase{"255 characters is the longest text", Header(501) + kText255 + "\n",
                             true, 501, 255, 272},
                    ReadCase{"256 characters has no line feed in reach",
                             Header(501) + kText256 + "\n", false, 0, 0, 0},
                    ReadCase{"no line feed before the end", Header(501) + "cam1", false, 0, 0, 0},
                    ReadCase{"line feed beyond remaining bytes is not seen", Header(501) + "c",
                             false, 0, 0, 0}),
    [](const testing::TestParamInfo<ReadCase> &info) { return CaseName(info.param.what); });

} // namespace
