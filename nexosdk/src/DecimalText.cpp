/*
 * Turns decimal text into a 32-bit integer in one pass, summing the digits in 64 bits and clamping
 * only at the end.
 */
#include "DecimalText.h"

#include <limits>

namespace nexo
{

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::int32_t ReadDecimal(const char *text)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    while (IsBlank(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // The sum stops growing above 2147483648, so it reaches 21474836489 at most and fits 64 bits;
    // "99999999999" stops at 9999999999 and gives 2147483647.
    std::int64_t magnitude = 0;
    for (; IsDigit(*text); ++text) {
        // Past -kMin the result is clamped whatever digits follow.
        if (magnitude <= -kMin)
            magnitude = magnitude * 10 + (*text - '0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > kMax)
        return static_cast<std::int32_t>(kMax);
    if (value < kMin)
        return static_cast<std::int32_t>(kMin);
    return static_cast<std::int32_t>(value);
}

} // namespace nexo
