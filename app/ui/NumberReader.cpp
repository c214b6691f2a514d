/*
 * Reads a number from the start of a text, skipping white space and taking one sign before the
 * digits. The hexadecimal reader adds up digits itself, while the floating-point reader hands an
 * ASCII copy to std::from_chars and turns its errors into the C library's results. Positions count
 * from the start of the text, so the returned end includes the skipped part.
 */
#include "NumberReader.h"

#include <charconv>
#include <cmath>
#include <string>

namespace NumberReader
{
namespace
{

constexpr int kHexBase = 16;
constexpr quint32 kUnsignedLongMax = 0xFFFFFFFFu;

bool IsSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool IsHexDigitAt(QStringView text, qsizetype pos)
{
    return pos < text.size() && HexDigitValue(text[pos]) >= 0;
}

qsizetype SkipSpaces(QStringView text, qsizetype pos)
{
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    return pos;
}

// Moves past a sign of either kind, but returns true only for a minus.
bool ReadSign(QStringView text, qsizetype *pos)
{
    if (*pos >= text.size())
        return false;
    const QChar c = text[*pos];
    if (c == u'+' || c == u'-') {
        ++*pos;
        return c == u'-';
    }
    return false;
}

bool HasHexPrefix(QStringView text, qsizetype pos)
{
    return pos + 1 < text.size() && text[pos] == u'0' &&
           (text[pos + 1] == u'x' || text[pos + 1] == u'X');
}

// The ASCII run from pos on, as std::from_chars needs narrow characters.
std::string AsciiRun(QStringView text, qsizetype pos)
{
    // Stopping at the first character beyond ASCII keeps one char per code unit, so an offset in
    // the run is also an offset in the text.
    std::string run;
    for (; pos < text.size() && text[pos].unicode() < 0x80; ++pos)
        run.push_back(static_cast<char>(text[pos].unicode()));
    return run;
}

// std::from_chars leaves the value alone when out of range; the C library
// gives HUGE_VAL for an overflow and 0 for an underflow, which a negative
// exponent tells apart.
double OutOfRangeValue(const char *first, const char *last)
{
    const std::string number(first, last);
    const auto exponent = number.find_first_of("eEpP");
    const bool underflow = exponent != std::string::npos && exponent + 1 < number.size() &&
                           number[exponent + 1] == '-';
    return underflow ? 0.0 : HUGE_VAL;
}

qsizetype ScanUnsignedDouble(QStringView text, qsizetype pos, double *value)
{
    // The prefix counts only if a digit follows, directly or after a point. Otherwise "0xg" is
    // read as the decimal number 0 and one code unit is consumed.
    const bool hex =
        HasHexPrefix(text, pos) &&
        (IsHexDigitAt(text, pos + 2) ||
         (pos + 3 < text.size() && text[pos + 2] == u'.' && IsHexDigitAt(text, pos + 3)));
    // std::from_chars does not accept a "0x" prefix, so it is skipped here.
    const qsizetype start = hex ? pos + 2 : pos;
    const std::string run = AsciiRun(text, start);
    if (!run.empty() && run.front() == '-')
        return 0; // one sign only; std::from_chars would take a second one
    const char *first = run.data();
    const char *last = first + run.size();
    const auto format = hex ? std::chars_format::hex : std::chars_format::general;
    const auto [end, error] = std::from_chars(first, last, *value, format);
    if (error == std::errc::invalid_argument)
        return 0;
    // "1e999" becomes HUGE_VAL and "1e-999" becomes 0; the characters still count as consumed.
    if (error == std::errc::result_out_of_range)
        *value = OutOfRangeValue(first, end);
    return start + (end - first);
}

} // namespace

qsizetype ScanUnsignedHex(QStringView text, quint32 *value)
{
    *value = 0;
    qsizetype pos = SkipSpaces(text, 0);
    const bool negative = ReadSign(text, &pos);
    if (HasHexPrefix(text, pos) && IsHexDigitAt(text, pos + 2))
        pos += 2;
    if (!IsHexDigitAt(text, pos))
        return 0;
    quint64 magnitude = 0;
    for (; IsHexDigitAt(text, pos); ++pos) {
        magnitude = magnitude * kHexBase + HexDigitValue(text[pos]);
        // Held at 2^32, which marks the overflow and keeps the next multiplication within 64 bits
        // however many digits follow.
        if (magnitude > kUnsignedLongMax)
            magnitude = quint64(kUnsignedLongMax) + 1;
    }
    // An overflow ignores the sign: "-100000000" also gives 0xFFFFFFFF. In range, "-1" wraps to
    // 0xFFFFFFFF and "-10" to 0xFFFFFFF0.
    if (magnitude > kUnsignedLongMax)
        *value = kUnsignedLongMax;
    else
        *value = negative ? quint32(0u - quint32(magnitude)) : quint32(magnitude);
    return pos;
}

qsizetype ScanDouble(QStringView text, double *value)
{
    *value = 0.0;
    qsizetype pos = SkipSpaces(text, 0);
    const bool negative = ReadSign(text, &pos);
    double magnitude = 0.0;
    const qsizetype end = ScanUnsignedDouble(text, pos, &magnitude);
    // Spaces or a sign without a number consume nothing, and the value stays 0.
    if (end == 0)
        return 0;
    *value = negative ? -magnitude : magnitude;
    return end;
}

} // namespace NumberReader
