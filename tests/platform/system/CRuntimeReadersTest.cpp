/*
 * Pins down two ways of reading numbers from text. wtoi and atoi take the leading number, ignore
 * what follows and clamp on overflow, while ReadDlgItemInt accepts the text only as a whole and
 * reports through a flag whether it did. Most of the cases sit in tables, and the first table runs
 * through both wtoi and atoi so that the two cannot drift apart.
 */
#include "CRuntimeReaders.h"

#include <gtest/gtest.h>

#include <QString>
#include <climits>
#include <string>

namespace
{

struct IntegerCase {
    const char *text;
    int expected;
};

// _wtoi and atoi share the C library's rules.
const IntegerCase kCIntegerCases[] = {
    {"12", 12},
    {" 12abc", 12},
    {"12abc", 12},
    {"7x", 7},
    {"abc", 0},
    {"", 0},
    {"   ", 0},
    {"-5", -5},
    {"+5", 5},
    {"\t\r\n\v\f 42", 42},
    {"- 5", 0},
    {"+-5", 0},
    {"0x1A", 0},
    {"007", 7},
    {"2147483647", INT_MAX},
    {"2147483648", INT_MAX},
    {"-2147483648", INT_MIN},
    {"-2147483649", INT_MIN},
    {"99999999999999999999999", INT_MAX},
    {"1 2", 1},
};

TEST(CRuntimeReaders, WtoiAndAtoiReadAsTheCLibrary)
{
    for (const IntegerCase &c : kCIntegerCases) {
        EXPECT_EQ(platform::wtoi(QString::fromUtf8(c.text)), c.expected) << c.text;
        EXPECT_EQ(platform::atoi(c.text), c.expected) << c.text;
    }
}

TEST(CRuntimeReaders, WtoiStopsAtNonAsciiDigitsAndSpaces)
{
    EXPECT_EQ(platform::wtoi(u"１２"), 0);     // full-width digits are not decimal digits
    EXPECT_EQ(platform::wtoi(u"\u300012"), 0); // nor is the ideographic space white space
    EXPECT_EQ(platform::wtoi(u"12\u00A0"), 12);
}

TEST(CRuntimeReaders, AtoiIsBoundedByTheFieldAndStopsAtNul)
{
    const char field[4] = {'1', '2', '3', '4'}; // a full field with no terminator
    // The view covers two of the four digits, so reading on to a terminator would give 1234 or
    // worse.
    EXPECT_EQ(platform::atoi(std::string_view(field, 2)), 12);
    // The explicit length of 5 puts the NUL and the digits behind it inside the view; a view made
    // from the bare literal would end at the NUL.
    EXPECT_EQ(platform::atoi(std::string_view("80\0"
                                              "99",
                                              5)),
              80);
    EXPECT_EQ(platform::atoi(std::string_view("\0"
                                              "99",
                                              3)),
              0);
}

// `expected` is unsigned even for signed reads, so -1 appears as 4294967295 and INT_MIN as
// 0x80000000.
struct DlgItemCase {
    const char16_t *text;
    bool isSigned;
    unsigned int expected;
    bool translated;
};

// Out of range means failure with 0, not clamping: 2147483648 fails as a signed read, whereas atoi
// returns INT_MAX for it.
const DlgItemCase kDlgItemCases[] = {
    {u"8080", true, 8080, true},
    {u"  8080  ", true, 8080, true},
    {u"-1", true, static_cast<unsigned int>(-1), true},
    {u"-1", false, 0, false},
    {u"+1", true, 0, false},
    {u"12abc", true, 0, false},
    {u"abc", true, 0, false},
    {u"", true, 0, false},
    {u"-", true, 0, false},
    {u"2147483647", true, 2147483647u, true},
    {u"2147483648", true, 0, false},
    {u"-2147483648", true, 0x80000000u, true},
    {u"4294967295", false, 4294967295u, true},
    {u"4294967296", false, 0, false},
};

TEST(CRuntimeReaders, DialogItemReadAcceptsOnlyWholeNumbersInRange)
{
    for (const DlgItemCase &c : kDlgItemCases) {
        const QString text = QString::fromUtf16(c.text);
        // Starts as the opposite of the expected flag, so a call that never writes it fails the
        // test.
        bool translated = !c.translated;
        EXPECT_EQ(platform::ReadDlgItemInt(text, &translated, c.isSigned), c.expected)
            << text.toStdString();
        EXPECT_EQ(translated, c.translated) << text.toStdString();
    }
    // The flag is optional; a null pointer must not stop the value from being returned.
    EXPECT_EQ(platform::ReadDlgItemInt(u"65535", nullptr, true), 65535u);
}

} // namespace
