/*
 * Checks generated faulty datagrams from two sides: a small hand-written reader must drop them,
 * and the bytes of the separate kinds must show the expected flaw. The reader does its own parsing
 * instead of calling the codec, so a codec mistake cannot hide one here. Fixed seeds make a
 * failing run repeatable.
 */
#include "SmartChaos.h"
#include "SmartCodec.h"

#include <gtest/gtest.h>

namespace
{

// A searcher's reading of a datagram: items of at least 17 bytes, a line
// feed within 255 text bytes; a description when the second code is 4 or 7.
enum class Reading { Dropped, Description };

Reading ReadAsSearcher(std::string_view datagram, std::size_t receiveBuffer)
{
    if (datagram.size() > receiveBuffer)
        return Reading::Dropped;
    std::vector<std::uint32_t> codes;
    // 17 is the 16-byte header plus the line feed of an item with empty text.
    while (datagram.size() >= 17) {
        // The window of 256 bytes holds 255 text bytes and their line feed, so a line feed at
        // offset 256 is not found.
        const std::size_t lineFeed = datagram.substr(16, 256).find('\n');
        if (lineFeed == std::string_view::npos)
            break;
        codes.push_back(static_cast<unsigned char>(datagram[4]) |
                        static_cast<unsigned char>(datagram[5]) << 8);
        datagram.remove_prefix(16 + lineFeed + 1);
    }
    // Items read before the loop stopped still count, so a broken tail alone does not drop a
    // datagram.
    if (codes.size() < 2 || (codes[1] != 4 && codes[1] != 7))
        return Reading::Dropped;
    return Reading::Description;
}

TEST(CamsimSmartChaos, EveryKindIsDroppedBySoundSearcher)
{
    std::mt19937 random(7);
    const auto datagrams = smart::ChaosDatagrams(random);
    ASSERT_EQ(datagrams.size(), 5u);
    for (std::size_t i = 0; i < datagrams.size(); ++i)
        EXPECT_EQ(ReadAsSearcher(datagrams[i], 2048), Reading::Dropped) << i;
}

TEST(CamsimSmartChaos, EachKindHasTheFlawItIsNamedFor)
{
    std::mt19937 random(7);
    const std::string phantom = std::string(smart::kPhantomMacPrefix);

    EXPECT_EQ(smart::ChaosDatagram(smart::ChaosKind::TooShort, random).size(), 16u);

    const std::string noLineFeed = smart::ChaosDatagram(smart::ChaosKind::NoLineFeed, random);
    // The first line feed sits at 272, one byte past the reader's window of offsets 16 to 271.
    EXPECT_EQ(noLineFeed.find('\n'), 16u + 256u);
    EXPECT_NE(noLineFeed.find(phantom + "02"), std::string::npos);

    const std::string wrongCode = smart::ChaosDatagram(smart::ChaosKind::WrongSecondCode, random);
    const auto items = smart::SplitItems(wrongCode);
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)[1].code, 5u);
    EXPECT_EQ(items->back().text, phantom + "03");

    // Cut to a searcher's 2048-byte buffer, the over-long datagram would pass
    // as a description: only its full length gives it away.
    const std::string overLong = smart::ChaosDatagram(smart::ChaosKind::OverLong, random);
    EXPECT_EQ(overLong.size(), smart::kOverLongSize);
    EXPECT_EQ(ReadAsSearcher(std::string_view(overLong).substr(0, 2048), 2048),
              Reading::Description);
    EXPECT_NE(overLong.find(phantom + "04"), std::string::npos);

    // Length and content are random, so one draw would prove little about the bounds.
    for (int i = 0; i < 20; ++i) {
        const std::string bytes = smart::ChaosDatagram(smart::ChaosKind::RandomBytes, random);
        EXPECT_GE(bytes.size(), 17u);
        EXPECT_LE(bytes.size(), 1400u);
        EXPECT_EQ(bytes.find('\n'), std::string::npos);
    }
}

TEST(CamsimSmartChaos, SameSeedSameDatagrams)
{
    std::mt19937 first(42);
    std::mt19937 second(42);
    EXPECT_EQ(smart::ChaosDatagrams(first), smart::ChaosDatagrams(second));
}

} // namespace
