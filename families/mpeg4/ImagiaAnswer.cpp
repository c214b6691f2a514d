/*
 * Turns the bytes of one datagram into a device record. The bytes are first split into fixed,
 * zero-filled slots, the first two slots decide whether it is a search answer at all, and the next
 * five are converted from ANSI into the record's UTF-16 arrays. The port comes last because it is
 * read from the converted address text.
 */
#include "ImagiaAnswer.h"

#include "AnsiCodePage.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace imagia
{

namespace
{

using Slot = std::array<char, kSlotBytes + 1>;
using Slots = std::array<Slot, kSlotCount>;

constexpr char kSeparator = ',';
constexpr const char *kReplyTag = "IMAGIAREPLY";
constexpr const char *kSearchCommand = "0";

// strtok-style split: empty fields vanish; each field keeps its first 20 bytes.
Slots SplitFields(const char *data, std::size_t length)
{
    // Zero-filled, with one byte more than a field may use, so every slot ends in a zero, also one
    // that no field reached.
    Slots fieldSlots{};
    int field = 0;
    std::size_t i = 0;
    while (i < length && field < kSlotCount) {
        while (i < length && data[i] == kSeparator)
            ++i;
        if (i == length || data[i] == '\0')
            break;
        std::size_t used = 0;
        // Bytes past the twentieth are still stepped over, so the next field starts after its own
        // comma and not inside this one.
        for (; i < length && data[i] != kSeparator && data[i] != '\0'; ++i) {
            if (used < kSlotBytes)
                fieldSlots[field][used++] = data[i];
        }
        ++field;
        if (i < length && data[i] == '\0')
            break;
    }
    return fieldSlots;
}

template <std::size_t Units> void CopyText(const Slot &slot, char16_t (&field)[Units])
{
    const QString text = platform::AnsiToUnicode(slot.data(), kSlotBytes);
    // One unit is held back for the terminator; longer text is cut to fit the array.
    const auto units = std::min<std::size_t>(static_cast<std::size_t>(text.size()), Units - 1);
    std::memcpy(field, text.utf16(), units * sizeof(char16_t));
    field[units] = u'\0';
}

// Leading decimal digits; a run too long for an int stays at INT_MAX.
int LeadingDecimal(const char16_t *text)
{
    long long value = 0;
    // Clamping at each digit, not once at the end, keeps the product small enough for long long
    // however many digits follow.
    for (; *text >= u'0' && *text <= u'9'; ++text)
        value = std::min<long long>(value * 10 + (*text - u'0'), INT_MAX);
    return static_cast<int>(value);
}

int PortAfterFirstColon(const char16_t *address)
{
    for (const char16_t *at = address; *at; ++at) {
        if (*at == u':')
            return LeadingDecimal(at + 1);
    }
    return 0;
}

} // namespace

std::optional<ImagiaDeviceInfo> DecodeAnswer(const char *data, std::size_t length)
{
    if (!data || length > kMaxAnswerBytes)
        return std::nullopt;
    const Slots fieldSlots = SplitFields(data, length);
    if (std::strcmp(fieldSlots[0].data(), kReplyTag) != 0 ||
        std::strcmp(fieldSlots[1].data(), kSearchCommand) != 0)
        return std::nullopt;

    ImagiaDeviceInfo device;
    CopyText(fieldSlots[2], device.mac);
    // A blank-padded MAC such as " 0:1A" becomes "00:1A", and this text is what later lookups
    // compare.
    for (char16_t &unit : device.mac) {
        if (unit == u' ')
            unit = u'0';
    }
    CopyText(fieldSlots[3], device.address);
    CopyText(fieldSlots[4], device.netmask);
    CopyText(fieldSlots[5], device.gateway);
    CopyText(fieldSlots[6], device.name);
    device.httpPort = PortAfterFirstColon(device.address);
    return device;
}

} // namespace imagia

QString ImagiaAddressIp(const ImagiaDeviceInfo &device)
{
    const QString address = QString::fromUtf16(device.address);
    const auto colon = address.lastIndexOf(u':');
    return colon < 0 ? address : address.left(colon);
}
