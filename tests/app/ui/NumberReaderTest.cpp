/*
 * Checks number scanning that stops at the first character it cannot use and returns how many it
 * consumed. Tables give text, count and value; a count of 0 goes with a value of 0.
 */
#include "NumberReader.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(NumberReader, UnsignedHexFollowsWcstoulBase16)
{
    struct Case {
        const char16_t *text;
        // Leading blanks and signs count as consumed: "  0x1f" gives 2 + 4 = 6.
        qsizetype consumed;
        quint32 value;
    };
    const Case cases[] = {
        {u"1F", 2, 0x1F},
        {u"  0x1f", 6, 0x1F},
        {u"+ff", 3, 0xFF},
        {u"12abcg", 5, 0x12ABC},
        {u"0x", 1, 0}, // the prefix needs a digit after it
        {u"0xg", 1, 0},
        {u"-1", 2, 0xFFFFFFFF}, // negated modulo 2^32
        {u"FFFFFFFF", 8, 0xFFFFFFFF},
        {u"100000000", 9, 0xFFFFFFFF}, // beyond 32 bits
        {u"-100000000", 10, 0xFFFFFFFF},
        {u"", 0, 0},
        {u" ", 0, 0},
        {u"-", 0, 0},
        {u"xyz", 0, 0},
        {u"\uFF11", 0, 0}, // only ASCII digits count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // Starts as 1 so that a scan consuming nothing is seen to write 0.
        quint32 value = 1;
        EXPECT_EQ(NumberReader::ScanUnsignedHex(c.text, &value), c.consumed);
        EXPECT_EQ(value, c.value);
    }
}

TEST(NumberReader, DoubleFollowsWcstod)
{
    struct Case {
        const char16_t *text;
        qsizetype consumed;
        double value;
    };
    // An incomplete exponent is left unread, so "1e+" yields 1 after one character. Hexadecimal
    // fractions work too: 0x1.8p1 is 1.5 * 2 = 3.
    const Case cases[] = {
        {u"7%", 1, 7.0},         {u" -2.5", 5, -2.5},
        {u"+.5", 3, 0.5},        {u"1.5e3x", 5, 1500.0},
        {u"1e", 1, 1.0},         {u"1e+", 1, 1.0},
        {u"0x1.8p1", 7, 3.0},    {u"0x", 1, 0.0},
        {u"INF", 3, HUGE_VAL},   {u"-infinity", 9, -HUGE_VAL},
        {u"1e999", 5, HUGE_VAL}, {u"1e-999", 6, 0.0},
        {u"--5", 0, 0.0},        {u"+-5", 0, 0.0},
        {u".", 0, 0.0},          {u"abc", 0, 0.0},
        {u"", 0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        double value = 1.0;
        EXPECT_EQ(NumberReader::ScanDouble(c.text, &value), c.consumed);
        EXPECT_EQ(value, c.value);
    }
}

TEST(NumberReader, DoubleReadsNan)
{
    double value = 0.0;
    EXPECT_EQ(NumberReader::ScanDouble(u"nan(1)x", &value), 6);
    // NaN equals nothing, itself included, so the table's comparison could not test it.
    EXPECT_TRUE(std::isnan(value));
}

} // namespace
