/*
 * Builds malformed datagrams, mostly by assembling the codec's well-formed items and breaking one
 * rule of the format. ChaosDatagrams goes through the list of kinds and has ChaosDatagram make
 * each one; only the random kind draws on the caller's generator.
 */
#include "SmartChaos.h"

#include "SmartCodec.h"

#include <array>

namespace smart
{

namespace
{

constexpr std::array kAllKinds = {ChaosKind::TooShort, ChaosKind::NoLineFeed,
                                  ChaosKind::WrongSecondCode, ChaosKind::OverLong,
                                  ChaosKind::RandomBytes};
// One byte more than an item header, so that length alone does not give the datagram away as too
// short.
constexpr std::size_t kMinRandomSize = kItemHeaderSize + 1;
constexpr std::size_t kMaxRandomSize = 1400;
constexpr std::uint32_t kFillerCode = 999;
constexpr char kFillerByte = 'x';
constexpr char kByteInsteadOfLineFeed = '\v';

// The fields of a phantom device, after the first two items.
std::string PhantomFields(ChaosKind kind)
{
    // The last byte of the address names the kind, counted from 1: WrongSecondCode has the value 2
    // and ends in 03. The fixed "0" leaves room for nine kinds.
    const std::string mac =
        std::string(kPhantomMacPrefix) + "0" + std::to_string(static_cast<int>(kind) + 1);
    return EncodeItem(Name, "phantom") + EncodeItem(Ip, "10.77.1.254") + EncodeItem(Mac, mac);
}

std::string OverLong()
{
    std::string datagram = EncodeItem(Preamble, kPreambleText) + EncodeItem(DeviceInfo, "") +
                           PhantomFields(ChaosKind::OverLong);
    const std::string filler(kMaxTextLength, kFillerByte);
    while (datagram.size() < kOverLongSize)
        datagram += EncodeItem(kFillerCode, filler);
    // The loop stops at or past the wanted size; the cut makes it exact and may fall inside a
    // filler item.
    datagram.resize(kOverLongSize);
    return datagram;
}

std::string RandomBytes(std::mt19937 &random)
{
    std::uniform_int_distribution<std::size_t> size(kMinRandomSize, kMaxRandomSize);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string datagram(size(random), '\0');
    for (char &c : datagram) {
        c = static_cast<char>(byte(random));
        // A line feed could end an item, so it is replaced to keep the promise of the kind.
        if (c == '\n')
            c = kByteInsteadOfLineFeed;
    }
    return datagram;
}

} // namespace

std::string ChaosDatagram(ChaosKind kind, std::mt19937 &random)
{
    switch (kind) {
    case ChaosKind::TooShort:
        // An item with empty text is the header and a line feed; the cut removes the line feed.
        return EncodeItem(Preamble, "").substr(0, kItemHeaderSize);
    case ChaosKind::NoLineFeed:
        // Put together by hand, because EncodeItem would shorten the text to the permitted length.
        return EncodeItem(Preamble, "").substr(0, kItemHeaderSize) +
               std::string(kMaxTextLength + 1, kFillerByte) + "\n" + EncodeItem(DeviceInfo, "") +
               PhantomFields(kind);
    case ChaosKind::WrongSecondCode:
        // Only the second item's code differs from a description; its empty text and the fields
        // after it are as usual.
        return EncodeItem(Preamble, kPreambleText) + EncodeItem(Modify, "") + PhantomFields(kind);
    case ChaosKind::OverLong:
        return OverLong();
    case ChaosKind::RandomBytes:
        return RandomBytes(random);
    }
    return {};
}

std::vector<std::string> ChaosDatagrams(std::mt19937 &random)
{
    std::vector<std::string> datagrams;
    for (ChaosKind kind : kAllKinds)
        datagrams.push_back(ChaosDatagram(kind, random));
    return datagrams;
}

} // namespace smart
