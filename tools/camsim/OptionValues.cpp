/*
 * Turns option values into checked texts, MAC prefixes and device addresses. The Take functions
 * draw a value from the cursor and write their result only on success; otherwise the error text
 * holds the reason. The range check and the device address rest on one 64-bit calculation, so the
 * two cannot disagree about where a device lands.
 */
#include "OptionValues.h"

#include "TextParse.h"

#include <cstdio>

namespace
{

constexpr std::size_t kMacPrefixLength = 8; // "XX:XX:XX"
// Twelve hex digits, five separators and the closing zero.
constexpr std::size_t kMacTextCapacity = 18;
constexpr std::uint32_t kHostBits = 8;
constexpr std::uint32_t kHostMask = 0xFF;
constexpr std::uint32_t kHostsPerBlock = kLastDeviceHost - kFirstDeviceHost + 1;
constexpr std::uint64_t kLastDeviceAddress = 0xFFFFFFFD; // 255.255.255.253

// The address of device `index` in 64 bits, so that a range past the end of
// the address space shows instead of wrapping.
std::uint64_t WideDeviceAddress(std::uint32_t firstIp, std::uint32_t index)
{
    // Needs a first host of at least 1, as TakeFirstIp ensures; host 0 would wrap the unsigned
    // subtraction.
    const std::uint64_t offset =
        static_cast<std::uint64_t>((firstIp & kHostMask) - kFirstDeviceHost) + index;
    const std::uint64_t block = (firstIp >> kHostBits) + offset / kHostsPerBlock;
    return (block << kHostBits) | (kFirstDeviceHost + offset % kHostsPerBlock);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool PlainText(const std::string &text)
{
    // Read as unsigned, so bytes from 0x80 up, as in UTF-8 text, pass instead of comparing as
    // negative and below the space.
    for (unsigned char c : text) {
        if (c < ' ' || c == 0x7F)
            return false;
    }
    return true;
}

bool TakeText(const std::string &name, OptionCursor &cursor, std::size_t minLength,
              std::size_t maxLength, std::string *out, std::string *error)
{
    const auto value = cursor.Value(error);
    if (!value)
        return false;
    if (value->size() < minLength || value->size() > maxLength || !PlainText(*value)) {
        *error = name + " takes " + std::to_string(minLength) + " to " + std::to_string(maxLength) +
                 " printable characters";
        return false;
    }
    *out = *value;
    return true;
}

std::optional<std::uint32_t> ParseMacPrefix(const std::string &text, char separator)
{
    if (text.size() != kMacPrefixLength)
        return std::nullopt;
    std::uint32_t prefix = 0;
    for (std::size_t at = 0; at < kMacPrefixLength; at += 3) {
        const int high = HexDigit(text[at]);
        const int low = HexDigit(text[at + 1]);
        // The last pair starts at 6 and has no separator after it; that test comes first, so the
        // text is not read at its end.
        const bool separatorOk = at + 2 == kMacPrefixLength || text[at + 2] == separator;
        if (high < 0 || low < 0 || !separatorOk)
            return std::nullopt;
        prefix = (prefix << 8) | static_cast<std::uint32_t>(high * 16 + low);
    }
    return prefix;
}

std::string FormatMac(std::uint32_t prefix, std::uint32_t index, char separator)
{
    char text[kMacTextCapacity];
    const char s = separator;
    std::snprintf(text, sizeof text, "%02X%c%02X%c%02X%c%02X%c%02X%c%02X", (prefix >> 16) & 0xFF, s,
                  (prefix >> 8) & 0xFF, s, prefix & 0xFF, s, (index >> 16) & 0xFF, s,
                  (index >> 8) & 0xFF, s, index & 0xFF);
    return text;
}

bool TakeFirstIp(const std::string &name, OptionCursor &cursor, std::uint32_t *out,
                 std::string *error)
{
    const auto value = cursor.Value(error);
    if (!value)
        return false;
    const auto address = text::ParseIpv4(*value);
    const std::uint32_t host = address ? *address & kHostMask : 0;
    if (!address || host < kFirstDeviceHost || host > kLastDeviceHost) {
        *error = name + " takes an address A.B.C.D with D from 1 to 253, not \"" + *value + "\"";
        return false;
    }
    *out = *address;
    return true;
}

bool DeviceRangeFits(const std::string &name, std::uint32_t firstIp, std::uint32_t count,
                     std::string *error)
{
    if (count == 0 || WideDeviceAddress(firstIp, count - 1) <= kLastDeviceAddress)
        return true;
    *error = name + " leaves no room for " + std::to_string(count) + " devices";
    return false;
}

std::uint32_t DeviceAddress(std::uint32_t firstIp, std::uint32_t index)
{
    return static_cast<std::uint32_t>(WideDeviceAddress(firstIp, index));
}

std::uint32_t GatewayOf(std::uint32_t deviceIp)
{
    return (deviceIp & ~kHostMask) | kGatewayHost;
}
