#pragma once

#include <cstddef>
#include <cstdint>

namespace nexo
{

// Characters Base64Encode writes for length input bytes, with the NUL.
constexpr std::size_t Base64EncodedSize(std::size_t length)
{
    return (length + 2) / 3 * 4 + 1;
}

// Standard Base64 (RFC 4648 section 4 alphabet, "=" fill, no line breaks),
// NUL-terminated. output holds at least Base64EncodedSize(length) bytes.
void Base64Encode(const std::uint8_t *input, std::size_t length, char *output);

} // namespace nexo
