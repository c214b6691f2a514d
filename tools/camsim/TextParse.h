// Strict readers and writers of the small texts that camsim meets on its
// command line and on the wire: decimal numbers and dotted IPv4 addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text
{

// Digits only, no sign or blank, value at most `max`.
std::optional<std::uint32_t> ParseUnsigned(std::string_view text, std::uint32_t max);

// An optional minus sign and digits, within the signed 32-bit range.
std::optional<std::int32_t> ParseSigned(std::string_view text);

// Four decimal numbers 0..255 separated by dots; a in the highest byte.
std::optional<std::uint32_t> ParseIpv4(std::string_view text);

std::string FormatIpv4(std::uint32_t address);

} // namespace text
