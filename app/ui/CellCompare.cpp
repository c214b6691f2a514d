/*
 * Orders two cell texts by trying one reading after another and using the first that succeeds for
 * both. Each reader returns an empty optional unless the whole text has its form, so a pair in
 * which only one side fits moves on to the next reading. The choice is made afresh for each pair,
 * not once for a column.
 */
#include "CellCompare.h"

#include "DateReader.h"
#include "NumberReader.h"

#include <optional>
#include <string_view>

namespace CellCompare
{
namespace
{

// Needs only operator<, so one template serves integers, doubles and the result of a string
// comparison.
template <typename T> int Sign(const T &a, const T &b)
{
    if (a < b)
        return -1;
    return b < a ? 1 : 0;
}

std::optional<quint32> CompleteHex(QStringView text)
{
    quint32 value = 0;
    const qsizetype end = NumberReader::ScanUnsignedHex(text, &value);
    if (end == 0 || end != text.size())
        return std::nullopt;
    return value;
}

std::optional<double> CompleteDecimal(QStringView text)
{
    double value = 0;
    const qsizetype end = NumberReader::ScanDouble(text, &value);
    if (end == 0)
        return std::nullopt;
    // What follows the number must be nothing or a single percent sign, so 50% compares with 50 as
    // equal, while 50%% is refused.
    const QStringView rest = text.sliced(end);
    if (!rest.isEmpty() && rest != u"%")
        return std::nullopt;
    return value;
}

// Four decimal parts of one to three digits, each at most 255, joined by dots.
std::optional<quint32> DottedIpv4(QStringView text)
{
    constexpr int kParts = 4;
    constexpr int kMaxDigits = 3;
    constexpr quint32 kMaxPart = 255;
    constexpr int kBitsPerPart = 8;
    constexpr quint32 kDecimalBase = 10;
    quint32 address = 0;
    qsizetype at = 0;
    for (int part = 0; part < kParts; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != u'.')
                return std::nullopt;
            ++at;
        }
        quint32 value = 0;
        int digits = 0;
        // The loop stops after three digits. In 1234.0.0.1 the 4 then stands where a dot is
        // expected, and the text is refused.
        while (at < text.size() && digits < kMaxDigits && text[at] >= u'0' && text[at] <= u'9') {
            value = value * kDecimalBase + quint32(text[at].unicode() - u'0');
            ++digits;
            ++at;
        }
        if (digits == 0 || value > kMaxPart)
            return std::nullopt;
        address = (address << kBitsPerPart) | value;
    }
    if (at != text.size())
        return std::nullopt;
    return address;
}

int CompareOrdinal(QStringView a, QStringView b)
{
    const std::u16string_view left(a.utf16(), size_t(a.size()));
    const std::u16string_view right(b.utf16(), size_t(b.size()));
    // compare may return any negative or positive number; Sign folds it to -1, 0 or 1.
    return Sign(left.compare(right), 0);
}

} // namespace

int CompareCellTexts(QStringView a, QStringView b)
{
    if (!a.isEmpty()) {
        // Plain digit strings keep their decimal order when read as hexadecimal: 80, 554 and 1024
        // become 128, 1364 and 4132.
        const auto hexA = CompleteHex(a);
        const auto hexB = CompleteHex(b);
        if (hexA && hexB)
            return Sign(*hexA, *hexB);
        const auto decimalA = CompleteDecimal(a);
        const auto decimalB = CompleteDecimal(b);
        if (decimalA && decimalB)
            return Sign(*decimalA, *decimalB);
    }
    const auto ipA = DottedIpv4(a);
    const auto ipB = DottedIpv4(b);
    if (ipA && ipB)
        return Sign(*ipA, *ipB);
    const auto dateA = DateReader::ReadDate(a);
    const auto dateB = DateReader::ReadDate(b);
    if (dateA && dateB)
        return Sign(*dateA, *dateB);
    return CompareOrdinal(a, b);
}

} // namespace CellCompare
