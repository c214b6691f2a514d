/*
 * Parses by trial and turns the result into one number of seconds. ReadDate sets a Cursor on the
 * trimmed text, AnyDate tries the date forms from the same starting point, and TimeOfDay reads
 * what is left. The cursor's position is the only state they share, and a reader that fails may
 * leave it advanced, so whoever wants to try something else must restore it. MakeDate checks the
 * calendar before DaysSinceBase does its arithmetic.
 */
#include "DateReader.h"

#include <array>

namespace DateReader
{
namespace
{

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr qint64 kSecondsPerDay = 86400;
constexpr int kMonthsPerYear = 12;
constexpr int kHoursPerDay = 24;
constexpr int kHalfDayHours = 12;
constexpr int kMinutesPerHour = 60;
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 9999;
constexpr int kYearDigits = 4;
constexpr int kMonthAbbreviationLength = 3;

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Walks the text left to right; a failed form restores the position.
class Cursor
{
public:
    explicit Cursor(QStringView text) : text(text) {}

    bool AtEnd() const { return pos >= text.size(); }
    qsizetype Position() const { return pos; }
    void Restore(qsizetype saved) { pos = saved; }

    // The result tells whether there was at least one space, which lets callers demand a gap
    // between two parts.
    bool SkipSpaces()
    {
        const qsizetype start = pos;
        while (!AtEnd() && text[pos].isSpace())
            ++pos;
        return pos > start;
    }

    bool Take(char16_t c)
    {
        if (AtEnd() || text[pos] != c)
            return false;
        ++pos;
        return true;
    }

    // A run of ASCII digits; *digits tells how many.
    bool Number(int *value, int *digits)
    {
        // Reading stops after five digits, one more than a year has, so a long run cannot overflow
        // the int. For 123456 the loop ends at 12345, and the 6 that follows makes the call fail.
        const qsizetype start = pos;
        int result = 0;
        while (!AtEnd() && IsDigit(text[pos]) && pos - start < kYearDigits + 1)
            result = result * 10 + (text[pos++].unicode() - u'0');
        *digits = int(pos - start);
        *value = result;
        return *digits > 0 && (AtEnd() || !IsDigit(text[pos]));
    }

    // The word may be empty; MonthFromName refuses that by its length check.
    QStringView Word()
    {
        const qsizetype start = pos;
        while (!AtEnd() && IsAsciiLetter(text[pos]))
            ++pos;
        return text.sliced(start, pos - start);
    }

private:
    static bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
    static bool IsAsciiLetter(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    }

    QStringView text;
    qsizetype pos = 0;
};

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr std::array<int, kMonthsPerYear> days = {31, 28, 31, 30, 31, 30,
                                                             31, 31, 30, 31, 30, 31};
    // The month indexes the array, so it must be 1 to 12; MakeDate checks this before it calls.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<CalendarDate> MakeDate(int year, int month, int day)
{
    if (year < kFirstYear || year > kLastYear || month < 1 || month > kMonthsPerYear)
        return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return CalendarDate{year, month, day};
}

// Days from 1 March of year 0 counted in 400-year eras, shifted so that
// 30 December 1899 is day 0.
qint64 DaysSinceBase(const CalendarDate &date)
{
    constexpr qint64 kDaysPerEra = 146097;
    constexpr qint64 kDaysToBase = 693899; // 1 March 0000 to 30 December 1899
    // Years are counted from March, so January and February belong to the year before. The leap
    // day then falls at the end of a year and does not shift the months.
    const int year = date.month <= 2 ? date.year - 1 : date.year;
    const qint64 era = year / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 monthFromMarch = (date.month + 9) % kMonthsPerYear;
    // The fraction gives the days before the month, counted from March: 0 for March, 155 / 5 = 31
    // for April, 308 / 5 = 61 for May.
    const qint64 dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 30 December 1899 the era is 4, the year of the era 299 and the day of the year 304. The
    // day of the era is 109135 + 74 - 2 + 304 = 109511, and 584388 + 109511 - 693899 = 0.
    return era * kDaysPerEra + dayOfEra - kDaysToBase;
}

int MonthFromName(QStringView word)
{
    static constexpr std::array<QStringView, kMonthsPerYear> names = {
        u"january", u"february", u"march",     u"april",   u"may",      u"june",
        u"july",    u"august",   u"september", u"october", u"november", u"december"};
    if (word.size() < kMonthAbbreviationLength)
        return 0;
    for (int i = 0; i < kMonthsPerYear; ++i) {
        const QStringView name = names[i];
        // Only exactly three letters count as an abbreviation, so "sep" gives 9 but "sept" gives
        // 0.
        const bool abbreviation =
            word.size() == kMonthAbbreviationLength &&
            word.compare(name.first(kMonthAbbreviationLength), Qt::CaseInsensitive) == 0;
        if (abbreviation || word.compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

// 2024-01-31, 2024/1/31, 1/31/2024, 1-31-2024
std::optional<CalendarDate> NumericDate(Cursor &c)
{
    int first = 0, second = 0, third = 0;
    int firstDigits = 0, secondDigits = 0, thirdDigits = 0;
    if (!c.Number(&first, &firstDigits))
        return std::nullopt;
    // The separator found first is required again before the third number, so 2024-1/31 is
    // refused.
    const char16_t separator = c.Take(u'-') ? u'-' : (c.Take(u'/') ? u'/' : 0);
    if (!separator || !c.Number(&second, &secondDigits) || !c.Take(separator) ||
        !c.Number(&third, &thirdDigits))
        return std::nullopt;
    // The digit counts alone decide the order of the parts. 1/31/2024 becomes year 2024, month 1,
    // day 31; 31/1/2024 is also read month first, and MakeDate refuses month 31.
    if (firstDigits == kYearDigits && secondDigits <= 2 && thirdDigits <= 2)
        return MakeDate(first, second, third);
    if (firstDigits <= 2 && secondDigits <= 2 && thirdDigits == kYearDigits)
        return MakeDate(third, first, second);
    return std::nullopt;
}

bool DayNumber(Cursor &c, int *day)
{
    int digits = 0;
    return c.Number(day, &digits) && digits <= 2;
}

bool YearNumber(Cursor &c, int *year)
{
    int digits = 0;
    return c.Number(year, &digits) && digits == kYearDigits;
}

// Jan 31 2024, January 31, 2024
std::optional<CalendarDate> MonthFirstDate(Cursor &c)
{
    const int month = MonthFromName(c.Word());
    int day = 0, year = 0;
    if (!month || !c.SkipSpaces() || !DayNumber(c, &day))
        return std::nullopt;
    // The comma is optional, but white space must follow either way: "January 31,2024" fails.
    c.Take(u',');
    if (!c.SkipSpaces() || !YearNumber(c, &year))
        return std::nullopt;
    return MakeDate(year, month, day);
}

// 31 Jan 2024, 31 January, 2024
std::optional<CalendarDate> DayFirstDate(Cursor &c)
{
    int day = 0, year = 0;
    if (!DayNumber(c, &day) || !c.SkipSpaces())
        return std::nullopt;
    const int month = MonthFromName(c.Word());
    if (!month)
        return std::nullopt;
    c.Take(u',');
    if (!c.SkipSpaces() || !YearNumber(c, &year))
        return std::nullopt;
    return MakeDate(year, month, day);
}

std::optional<CalendarDate> AnyDate(Cursor &c)
{
    using Form = std::optional<CalendarDate> (*)(Cursor &);
    static constexpr std::array<Form, 3> forms = {NumericDate, MonthFirstDate, DayFirstDate};
    const qsizetype start = c.Position();
    for (Form form : forms) {
        if (auto date = form(c))
            return date;
        // NumericDate uses up the 31 of "31 Jan 2024" before it fails, and DayFirstDate needs it
        // again. Restoring after the last form also gives TimeOfDay the whole of a text such as
        // 12:30.
        c.Restore(start);
    }
    return std::nullopt;
}

// "AM" or "PM" after optional white space: 1 for PM, 0 for AM, -1 for none.
int MeridiemOf(Cursor &c)
{
    const qsizetype start = c.Position();
    c.SkipSpaces();
    const QStringView word = c.Word();
    if (word.compare(u"am", Qt::CaseInsensitive) == 0)
        return 0;
    if (word.compare(u"pm", Qt::CaseInsensitive) == 0)
        return 1;
    // Skipped spaces are given back too. Any other word stays unread, and ReadDate then refuses
    // the text because it is not at its end.
    c.Restore(start);
    return -1;
}

bool TwoDigits(Cursor &c, int *value, int limit)
{
    int digits = 0;
    return c.Number(value, &digits) && digits == 2 && *value < limit;
}

// 12:30, 12:30:45, 12:30 PM; seconds into the day.
std::optional<int> TimeOfDay(Cursor &c)
{
    int hour = 0, hourDigits = 0, minute = 0, second = 0;
    if (!c.Number(&hour, &hourDigits) || hourDigits > 2 || !c.Take(u':') ||
        !TwoDigits(c, &minute, kMinutesPerHour))
        return std::nullopt;
    // Once the second colon is taken the seconds are required, so "12:30:" fails; without that
    // colon they stay 0.
    if (c.Take(u':') && !TwoDigits(c, &second, kSecondsPerMinute))
        return std::nullopt;
    const int meridiem = MeridiemOf(c);
    if (meridiem >= 0) {
        if (hour < 1 || hour > kHalfDayHours)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives
        // 12 and 9 PM gives 21.
        hour = hour % kHalfDayHours + meridiem * kHalfDayHours;
    } else if (hour >= kHoursPerDay) {
        return std::nullopt;
    }
    return hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
}

} // namespace

std::optional<qint64> ReadDate(QStringView text)
{
    Cursor c(text.trimmed());
    qint64 days = 0;
    if (const auto date = AnyDate(c)) {
        days = DaysSinceBase(*date);
        if (c.AtEnd())
            return days * kSecondsPerDay;
        // Text directly after a date is refused, so 2024-01-31T12:30 is not read.
        if (!c.SkipSpaces())
            return std::nullopt;
    }
    const auto seconds = TimeOfDay(c);
    if (!seconds || !c.AtEnd())
        return std::nullopt;
    // Without a date the day count is still 0, so 12:30 gives 45000. The time is added forward
    // even before the base: 29 December 1899 06:00 gives -86400 + 21600 = -64800.
    return days * kSecondsPerDay + *seconds;
}

} // namespace DateReader
