/*
 * Turns the text of a search field into a first address and a count. The separator picks the form:
 * a slash means a network, a dash a range, neither a single address. Each form is reduced to a
 * start and a 64-bit count, which Span checks against the limits. Failures come back in the error
 * field, and the address list stays empty for them.
 */
#include "AddressRange.h"

#include <algorithm>

namespace
{

constexpr quint32 kFirstNotUnicast = 0xE0000000u; // 224.0.0.0: multicast and above
constexpr quint32 kThisNetworkMask = 0xFF000000u; // 0.x.x.x
constexpr int kOctets = 4;
constexpr int kOctetBits = 8;
constexpr int kMaxOctet = 255;
constexpr int kAddressBits = 32;
// Up to /30 a network has a network and a broadcast address that hold no host.
constexpr int kLongestWithBroadcast = 30;

// Writes `address` only on success.
bool ParseAddress(QStringView text, quint32 *address)
{
    const QList<QStringView> parts = text.trimmed().split(u'.');
    if (parts.size() != kOctets)
        return false;
    quint32 value = 0;
    for (QStringView part : parts) {
        bool ok = false;
        const int octet = part.toInt(&ok);
        // Digits only: toInt would take a sign or spaces.
        if (!ok || part.isEmpty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); }) ||
            octet > kMaxOctet)
            return false;
        value = (value << kOctetBits) | static_cast<quint32>(octet);
    }
    *address = value;
    return true;
}

bool IsUnicast(quint32 address)
{
    return (address & kThisNetworkMask) != 0 && address < kFirstNotUnicast;
}

AddressRange Span(quint32 first, quint64 count)
{
    AddressRange range;
    range.first = first;
    // Clamped before narrowing, since a count of 2^32 would become 0 in 32 bits.
    range.count = static_cast<quint32>(std::min<quint64>(count, AddressRange::kMaxAddresses));
    if (count > AddressRange::kMaxAddresses)
        range.error = AddressRange::Error::TooMany;
    else if (!IsUnicast(first) || !IsUnicast(static_cast<quint32>(first + count - 1)))
        range.error = AddressRange::Error::NotUnicast;
    else
        range.error = AddressRange::Error::None;
    return range;
}

AddressRange Failed(AddressRange::Error error)
{
    AddressRange range;
    range.error = error;
    return range;
}

AddressRange ParseNetwork(QStringView address, QStringView length)
{
    quint32 base = 0;
    bool ok = false;
    const int bits = length.trimmed().toInt(&ok);
    if (!ParseAddress(address, &base) || !ok || bits < 0 || bits > kAddressBits)
        return Failed(AddressRange::Error::Malformed);
    // Needs 64 bits: /0 gives 2^32 addresses.
    const quint64 size = quint64{1} << (kAddressBits - bits);
    const auto network = static_cast<quint32>(base & ~(size - 1));
    if (bits <= kLongestWithBroadcast)
        return Span(network + 1, size - 2);
    return Span(network, size);
}

} // namespace

QList<quint32> AddressRange::Addresses() const
{
    QList<quint32> addresses;
    // The count alone is not enough to go by: a TooMany result carries the clamped count of 1024.
    if (error != Error::None)
        return addresses;
    addresses.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        addresses.append(first + i);
    return addresses;
}

AddressRange ParseAddressRange(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    const qsizetype slash = trimmed.indexOf(u'/');
    if (slash >= 0)
        return ParseNetwork(trimmed.left(slash), trimmed.mid(slash + 1));
    const qsizetype dash = trimmed.indexOf(u'-');
    quint32 first = 0;
    quint32 last = 0;
    if (dash < 0) {
        if (!ParseAddress(trimmed, &first))
            return Failed(AddressRange::Error::Malformed);
        return Span(first, 1);
    }
    if (!ParseAddress(trimmed.left(dash), &first) || !ParseAddress(trimmed.mid(dash + 1), &last))
        return Failed(AddressRange::Error::Malformed);
    if (last < first)
        return Failed(AddressRange::Error::Reversed);
    return Span(first, quint64{last} - first + 1);
}
