#pragma once

// The search protocol is framed text items packed back to back in one UDP
// datagram. One item:
//
//   offset 0   4 bytes   tag "LUMO" (written in requests, not examined in replies)
//   offset 4   4 bytes   item code, unsigned 32-bit little-endian
//   offset 8   8 bytes   zero in requests, not examined in replies
//   offset 16  n + 1     n text bytes (n <= 255), then a line feed; no NUL
//
// A request is a Preamble item "01000014" and one command item; a device
// description is any first item, a DeviceInfo (or DeviceInfoAlt) item and
// field items 501..512 in any order.

#include <cstddef>
#include <cstdint>

namespace nexo
{

inline constexpr std::size_t kItemHeaderSize = 16;
inline constexpr std::size_t kItemCodeOffset = 4;
inline constexpr std::size_t kMaxItemText = 255;
inline constexpr char kItemTag[] = {'L', 'U', 'M', 'O'};
inline constexpr char kItemEnd = '\n';

struct LumoItem {
    std::uint32_t code = 0;
    const char *text = nullptr; // points into the datagram, not terminated
    std::size_t textLength = 0;
    std::size_t size = 0; // bytes the item takes, line feed included
};

// Reads the item at data. Fails when fewer than 17 bytes remain or no line
// feed ends the text within the remaining bytes and 255 characters.
bool ReadItem(const std::uint8_t *data, std::size_t remaining, LumoItem *item);

} // namespace nexo
