#pragma once

#include <cstdint>

namespace nexo
{

// Reads a decimal number as the C library's atoi does: leading blanks, an
// optional sign, digits up to the first other character; 0 without digits.
// Values beyond the 32-bit range are clamped to it, as the target platform's
// atoi does, instead of being undefined.
std::int32_t ReadDecimal(const char *text);

} // namespace nexo
