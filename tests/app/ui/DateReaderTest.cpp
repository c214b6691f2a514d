/*
 * Checks which texts are read as a date or time, and as what number of seconds from the start of
 * 30 December 1899. One table pairs accepted texts with their seconds, the other lists texts that
 * must give no value at all.
 */
#include "DateReader.h"

#include <QString>

#include <gtest/gtest.h>

namespace
{

constexpr qint64 kDay = 86400;
constexpr qint64 kHour = 3600;
constexpr qint64 kMinute = 60;
// Days after 30 December 1899, as OLE automation dates count them.
constexpr qint64 k2024Jan31 = 45322;
// 1 January 1900 is day 2, January adds 31 and February 28, since 1900 was no leap year: 2 + 31 +
// 28 = 61.
constexpr qint64 k1900Mar01 = 61;
constexpr qint64 k1800Jan01 = -36522;

TEST(DateReader, ReadsTheFormsOfDeviceLists)
{
    struct Case {
        const char16_t *text;
        qint64 seconds;
    };
    // A time alone falls on day 0. Before the origin the time still counts forward: 1899-12-29
    // 06:00 is -86400 + 21600 = -64800. 12:30 am is half an hour after midnight.
    const Case cases[] = {
        {u"2024-01-31", k2024Jan31 * kDay},
        {u"2024/1/31", k2024Jan31 * kDay},
        {u"1/31/2024", k2024Jan31 * kDay},
        {u"01-31-2024", k2024Jan31 * kDay},
        {u"Jan 31 2024", k2024Jan31 * kDay},
        {u"January 31, 2024", k2024Jan31 * kDay},
        {u"31 January 2024", k2024Jan31 * kDay},
        {u"31 jan, 2024", k2024Jan31 * kDay},
        {u"  2024-01-31  ", k2024Jan31 * kDay},
        {u"2024-01-31 12:30", k2024Jan31 * kDay + 12 * kHour + 30 * kMinute},
        {u"1/31/2024 12:30:45", k2024Jan31 * kDay + 12 * kHour + 30 * kMinute + 45},
        {u"Jan 31 2024 12:30 PM", k2024Jan31 * kDay + 12 * kHour + 30 * kMinute},
        {u"Jan 31 2024 12:30 am", k2024Jan31 * kDay + 30 * kMinute},
        {u"2024-01-31 1:05pm", k2024Jan31 * kDay + 13 * kHour + 5 * kMinute},
        {u"12:30", 12 * kHour + 30 * kMinute},
        {u"1899-12-30", 0},
        {u"1899-12-31", kDay},
        {u"1900-03-01", k1900Mar01 * kDay},
        {u"1899-12-29 06:00", -kDay + 6 * kHour},
        {u"1800-01-01", k1800Jan01 * kDay},
        {u"2024-02-29", (k2024Jan31 + 29) * kDay},
        {u"2000-02-29", 36585 * kDay},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // Comparing with an optional keeps 1899-12-30, which is 0 seconds, apart from a refused
        // text.
        EXPECT_EQ(DateReader::ReadDate(c.text), std::optional<qint64>(c.seconds));
    }
}

TEST(DateReader, RefusesWhatIsNoDate)
{
    // Near misses of the accepted forms: two-digit years, mixed separators, days a month lacks,
    // hours that do not fit AM or PM, and the addresses found in other columns.
    const char16_t *const texts[] = {
        u"",
        u"2024",
        u"12",
        u"Jan 31",
        u"1/31/24",
        u"2024-02-30",
        u"2023-02-29",
        u"1900-02-29",
        u"2024-13-01",
        u"13/31/2024",
        u"31/1/2024",
        u"2024-1/31",
        u"0999-01-01",
        u"Foo 31 2024",
        u"2024-01-31T12:30",
        u"12:60",
        u"24:00",
        u"13:00 PM",
        u"0:30 AM",
        u"12:3",
        u"12:30 PMX",
        u"2024-01-31x",
        u"192.168.1.10",
        u"00:11:22:33:44:55",
    };
    for (const char16_t *text : texts) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_EQ(DateReader::ReadDate(text), std::nullopt);
    }
}

} // namespace
