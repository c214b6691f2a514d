/*
 * Checks a typed MAC address by its length first and then character by character, reporting the
 * first fault found.
 */
#include "MacAddressText.h"

namespace
{

constexpr int kMacLength = 17;
constexpr int kMacGroupStride = 3; // two hex digits and a separator

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

MacFault CheckMacText(const QString &mac, QStringView separators)
{
    if (mac.size() != kMacLength)
        return MacFault::kLength;
    for (int i = 0; i < kMacLength; ++i) {
        // True at positions 2, 5, 8, 11 and 14; the length check above makes every mat(i) valid.
        const bool separator = i % kMacGroupStride == kMacGroupStride - 1;
        const QChar c = mac.at(i);
        const bool fits = separator ? separators.contains(c) : IsHexDigit(c);
        if (!fits)
            return MacFault::kCharacter;
    }
    return MacFault::kNone;
}
