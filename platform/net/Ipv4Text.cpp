/*
 * Converts IPv4 addresses between dotted text and host-order numbers. Parsing moves one shared
 * position through the text, octet by octet, and stores the address only once the whole text has
 * matched. Formatting takes the four bytes from the highest down.
 */
#include "net/Ipv4Text.h"

#include <cstdio>

namespace portico::net
{

namespace
{

constexpr int kOctets = 4;
constexpr unsigned kOctetMax = 255;
constexpr std::size_t kOctetDigitsMax = 3;

// Reads one octet at text[*pos], advancing *pos past its digits.
bool ReadOctet(std::string_view text, std::size_t *pos, unsigned *octet)
{
    unsigned value = 0;
    std::size_t digits = 0;
    while (*pos < text.size() && text[*pos] >= '0' && text[*pos] <= '9') {
        // Limiting the digits keeps value at 999 or less, so a long run cannot overflow it; "001"
        // reads as 1, "0001" fails.
        if (++digits > kOctetDigitsMax)
            return false;
        value = value * 10 + static_cast<unsigned>(text[*pos] - '0');
        ++*pos;
    }
    if (digits == 0 || value > kOctetMax)
        return false;
    *octet = value;
    return true;
}

} // namespace

bool ParseDottedQuad(std::string_view text, Ipv4Address *address)
{
    Ipv4Address result = 0;
    std::size_t pos = 0;
    for (int i = 0; i < kOctets; ++i) {
        if (i > 0 && (pos >= text.size() || text[pos++] != '.'))
            return false;
        unsigned octet = 0;
        if (!ReadOctet(text, &pos, &octet))
            return false;
        result = (result << 8) | octet;
    }
    // Text left after the fourth octet, as in "1.2.3.4.5", makes the whole address invalid.
    if (pos != text.size())
        return false;
    *address = result;
    return true;
}

void FormatDottedQuad(Ipv4Address address, char *out)
{
    std::snprintf(out, kDottedQuadCapacity, "%u.%u.%u.%u", (address >> 24) & 0xFFu,
                  (address >> 16) & 0xFFu, (address >> 8) & 0xFFu, address & 0xFFu);
}

} // namespace portico::net
