#include "CellCompare.h"

#include "DateReader.h"
#include "NumberReader.h"

#include <optional>
#include <string_view>

namespace CellCompare
{
namespace
{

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
    const QStringView rest = text.sliced(end);
    if (!rest.isEmpty() && rest != u"%")
        return std::nullopt;
    return value;
}

int CompareOrdinal(QStringView a, QStringView b)
{
    const std::u16string_view left(a.utf16(), size_t(a.size()));
    const std::u16string_view right(b.utf16(), size_t(b.size()));
    return Sign(left.compare(right), 0);
}

} // namespace

int CompareCellTexts(QStringView a, QStringView b)
{
    if (!a.isEmpty()) {
        const auto hexA = CompleteHex(a);
        const auto hexB = CompleteHex(b);
        if (hexA && hexB)
            return Sign(*hexA, *hexB);
        const auto decimalA = CompleteDecimal(a);
        const auto decimalB = CompleteDecimal(b);
        if (decimalA && decimalB)
            return Sign(*decimalA, *decimalB);
    }
    const auto dateA = DateReader::ReadDate(a);
    const auto dateB = DateReader::ReadDate(b);
    if (dateA && dateB)
        return Sign(*dateA, *dateB);
    return CompareOrdinal(a, b);
}

} // namespace CellCompare
