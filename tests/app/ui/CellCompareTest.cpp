#include "CellCompare.h"

#include <QString>

#include <gtest/gtest.h>

namespace
{

TEST(CellCompare, FirstRuleThatFitsBothTextsDecides)
{
    struct Case {
        const char16_t *a;
        const char16_t *b;
        int expected;
    };
    const Case cases[] = {
        // Hexadecimal keeps the order of plain decimal digit strings.
        {u"80", u"554", -1},
        {u"554", u"1024", -1},
        {u"1024", u"80", 1},
        {u"12", u"abc", -1},
        {u"abc", u"12", 1},
        {u"FF", u"ff", 0},
        {u"0x1F", u"20", -1},
        {u"1e3", u"999", -1}, // 0x1E3 < 0x999, though 1000 > 999
        {u"-1", u"5", 1},     // wraps to 0xFFFFFFFF
        // Decimal, with at most one "%".
        {u"7%", u"50%", -1},
        {u"12", u"7%", 1},
        {u"10", u"9.5", 1},
        {u"9.5", u"10", -1},
        {u"5%%", u"10%", 1}, // two "%" fall through to the text
        // Dates and times.
        {u"Jan 31 2024", u"2024-01-30", 1},
        {u"12:30", u"9:15", 1},
        {u"1899-12-29 18:00", u"1899-12-29 06:00", 1},
        // Dotted IPv4 addresses, as numbers.
        {u"10.0.0.9", u"10.0.0.10", -1},
        {u"192.168.1.10", u"192.168.1.9", 1},
        {u"9.255.255.255", u"10.0.0.0", -1},
        {u"10.0.0.010", u"10.0.0.10", 0},
        {u"255.255.255.255", u"0.0.0.0", 1},
        // Ordinal text, also for a pair where only one text is an address.
        {u"Camera", u"camera", -1},
        {u"10.0.0.9", u"10.0.0.10x", 1},
        {u"256.0.0.1", u"10.0.0.1", 1},
        {u"10.0.0.1.5", u"10.0.0.10", -1},
        {u"1000.0.0.1", u"999.0.0.1", -1},
        {u"10.0.0.9", u"abc", -1},
        {u"2024-01-31", u"abc", -1},
        {u"", u"5", -1},
        {u"5", u"", 1},
        {u"", u"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.a).toStdString() + " vs " +
                     QString::fromUtf16(c.b).toStdString());
        EXPECT_EQ(CellCompare::CompareCellTexts(c.a, c.b), c.expected);
    }
}

} // namespace
