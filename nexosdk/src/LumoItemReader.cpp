/*
 * Splits one item off the front of a datagram without copying its text, writing to the caller's
 * item only after the checks have passed.
 */
#include "LumoItemReader.h"

#include <algorithm>
#include <cstring>

namespace nexo
{

bool ReadItem(const std::uint8_t *data, std::size_t remaining, LumoItem *item)
{
    if (remaining < kItemHeaderSize + 1)
        return false;
    const std::uint8_t *text = data + kItemHeaderSize;
    // The extra byte leaves room for the line feed after 255 characters.
    const std::size_t scanned = std::min(remaining - kItemHeaderSize, kMaxItemText + 1);
    const void *end = std::memchr(text, kItemEnd, scanned);
    if (!end)
        return false;
    const auto *code = data + kItemCodeOffset;
    item->code = std::uint32_t{code[0]} | std::uint32_t{code[1]} << 8 |
                 std::uint32_t{code[2]} << 16 | std::uint32_t{code[3]} << 24;
    item->text = reinterpret_cast<const char *>(text);
    item->textLength = static_cast<std::size_t>(static_cast<const std::uint8_t *>(end) - text);
    // For the text "01000014" this is 16 + 8 + 1 = 25.
    item->size = kItemHeaderSize + item->textLength + 1;
    return true;
}

} // namespace nexo
