/*
 * Encodes bytes as padded Base64, three input bytes to four characters, in one pass over the input
 * into the caller's buffer.
 */
#include "Base64.h"

namespace nexo
{

namespace
{

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kFill = '=';
constexpr unsigned kSextetMask = 0x3F;

} // namespace

void Base64Encode(const std::uint8_t *input, std::size_t length, char *output)
{
    for (std::size_t i = 0; i < length; i += 3) {
        const std::size_t left = length - i;
        // Bytes missing from the last group count as zero: the lone byte 0x4D gives 0x4D0000,
        // sextets 19 and 16, and so "TQ==".
        const unsigned group = (unsigned{input[i]} << 16) |
                               (left > 1 ? unsigned{input[i + 1]} << 8 : 0u) |
                               (left > 2 ? unsigned{input[i + 2]} : 0u);
        *output++ = kAlphabet[(group >> 18) & kSextetMask];
        *output++ = kAlphabet[(group >> 12) & kSextetMask];
        *output++ = left > 1 ? kAlphabet[(group >> 6) & kSextetMask] : kFill;
        *output++ = left > 2 ? kAlphabet[group & kSextetMask] : kFill;
    }
    *output = '\0';
}

} // namespace nexo
