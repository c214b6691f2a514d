/*
 * Treats an IPv4 address as a 32-bit number with the first part in the highest byte, so the next
 * address is plus one and a subnet test is a bit mask. Plan runs Check before anything else, and
 * only that makes its unchecked uses of Parse's results valid.
 */
#include "BatchAddressPlan.h"

#include <algorithm>
#include <bit>

namespace
{

constexpr int kBitsPerPart = 8;
constexpr int kParts = 4;
constexpr int kPartMax = 255;
constexpr int kShortestPrefix = 8;
constexpr int kLongestPrefix = 30;
constexpr int kAddressBits = 32;

} // namespace

std::optional<quint32> BatchAddressPlan::Parse(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != kParts)
        return std::nullopt;
    quint32 address = 0;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        // toInt alone would also accept a sign or surrounding spaces, as in "+1". Leading zeros
        // pass and are read as decimal, so "010" is 10.
        const bool digitsOnly =
            !part.isEmpty() && part.size() <= 3 &&
            std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!ok || !digitsOnly || value > kPartMax)
            return std::nullopt;
        address = (address << kBitsPerPart) | quint32(value);
    }
    return address;
}

QString BatchAddressPlan::Text(quint32 address)
{
    QStringList parts;
    for (int part = kParts - 1; part >= 0; --part)
        parts.append(QString::number((address >> (part * kBitsPerPart)) & kPartMax));
    return parts.join(u'.');
}

BatchAddressPlan::Fault BatchAddressPlan::Check(const QString &start, const QString &netmask,
                                                const QString &gateway)
{
    const std::optional<quint32> first = Parse(start);
    if (!first)
        return Fault::kStart;
    const std::optional<quint32> mask = Parse(netmask);
    const int prefix = mask ? std::countl_one(*mask) : 0;
    if (!mask || std::countr_zero(*mask) != kAddressBits - prefix || prefix < kShortestPrefix ||
        prefix > kLongestPrefix)
        return Fault::kMask;
    const std::optional<quint32> router = Parse(gateway);
    if (!router)
        return Fault::kGateway;
    if ((*router & *mask) != (*first & *mask))
        return Fault::kGatewayOutside;
    // The host part must be neither all zeros nor all ones: under a /24 mask a start ending in .0
    // or .255 is refused.
    const quint32 host = *first & ~*mask;
    if (host == 0 || host == ~*mask)
        return Fault::kStart;
    return Fault::kNone;
}

std::vector<QString> BatchAddressPlan::Plan(int devices, const QString &start,
                                            const QString &netmask, const QString &gateway,
                                            const QSet<QString> &held)
{
    if (devices <= 0 || Check(start, netmask, gateway) != Fault::kNone)
        return {};
    const quint32 mask = *Parse(netmask);
    const quint32 router = *Parse(gateway);
    const quint32 broadcast = (*Parse(start) & mask) | ~mask;
    // The entries begin as empty strings, so those not reached before the break mark devices
    // without an address.
    std::vector<QString> addresses(static_cast<std::size_t>(devices));
    quint32 next = *Parse(start);
    for (QString &address : addresses) {
        // With a /24 mask, a start ending in .252, .253 held and the gateway at .254, the first
        // device gets .252. The search for the second then stops at .255, the broadcast address,
        // and the rest stay empty.
        while (next < broadcast && (next == router || held.contains(Text(next))))
            ++next;
        if (next >= broadcast)
            break;
        address = Text(next);
        ++next;
    }
    return addresses;
}
