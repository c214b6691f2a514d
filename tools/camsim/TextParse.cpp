/*
 * Converts decimal numbers and dotted addresses from and to text, and gives nullopt instead of a
 * partial value when the input does not fit. ParseUnsigned and ParseSigned both build on
 * ParseDigits, which computes in 64 bits, and then apply their own range. ParseIpv4 reads each of
 * its parts through ParseUnsigned.
 */
#include "TextParse.h"

#include <limits>

namespace text
{

namespace
{

constexpr int kIpv4Parts = 4;
constexpr std::uint32_t kMaxIpv4Part = 255;
// Ten digits are enough for 4294967295, and even 9999999999 fits 64 bits, so ParseDigits cannot
// overflow. Leading zeros count as digits: eleven characters are refused even when the value is 1.
constexpr std::size_t kMaxDigits = 10;

bool AllDigits(std::string_view text)
{
    if (text.empty() || text.size() > kMaxDigits)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::optional<std::uint64_t> ParseDigits(std::string_view text)
{
    if (!AllDigits(text))
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

} // namespace

std::optional<std::uint32_t> ParseUnsigned(std::string_view text, std::uint32_t max)
{
    const auto value = ParseDigits(text);
    if (!value || *value > max)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::int32_t> ParseSigned(std::string_view text)
{
    // Only a minus is taken off; a plus sign fails the digit check, and so does a lone minus,
    // which leaves an empty text.
    const bool negative = !text.empty() && text.front() == '-';
    const auto magnitude = ParseDigits(negative ? text.substr(1) : text);
    if (!magnitude)
        return std::nullopt;
    // The sign is applied in 64 bits, before the range check, so -2147483648 passes while
    // 2147483648 is refused.
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::uint32_t> ParseIpv4(std::string_view text)
{
    std::uint32_t address = 0;
    for (int part = 0; part < kIpv4Parts; ++part) {
        const std::size_t dot = text.find('.');
        const bool last = part == kIpv4Parts - 1;
        // The first three parts must be followed by a dot and the last must not: "1.2.3" fails at
        // its third part, "1.2.3.4.5" at its fourth.
        if (last != (dot == std::string_view::npos))
            return std::nullopt;
        const auto value = ParseUnsigned(text.substr(0, dot), kMaxIpv4Part);
        if (!value)
            return std::nullopt;
        address = (address << 8) | *value;
        text = last ? std::string_view() : text.substr(dot + 1);
    }
    return address;
}

std::string FormatIpv4(std::uint32_t address)
{
    return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 0xFF) + '.' +
           std::to_string((address >> 8) & 0xFF) + '.' + std::to_string(address & 0xFF);
}

} // namespace text
