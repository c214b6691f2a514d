/*
 * Builds the odd answers by encoding a normal phantom answer and then altering one thing: a byte,
 * the tag, the MAC or the length. The alterations rely on the layout that EncodeAnswer writes, so
 * the two must change together.
 */
#include "Mpeg4Chaos.h"

#include "Mpeg4Codec.h"

#include <array>

namespace mpeg4
{

namespace
{

constexpr std::array kAllKinds = {ChaosKind::OtherCommand, ChaosKind::LowerCaseTag,
                                  ChaosKind::EmptyMac, ChaosKind::OverLong, ChaosKind::FullSize};
constexpr char kFillerByte = 'x';
constexpr std::string_view kLowerCaseTag = "imagiareply";
constexpr std::size_t kTagLength = 11;

Mpeg4DeviceSettings Phantom(ChaosKind kind)
{
    // The number is the enum position plus one: OtherCommand gives 01 and FullSize 05. The fixed
    // leading 0 keeps two digits for up to nine kinds.
    const std::string number = "0" + std::to_string(static_cast<int>(kind) + 1);
    return {std::string(kPhantomMacPrefix) + number,
            "10.77.1.253",
            80,
            "255.255.255.0",
            "10.77.1.254",
            "phantom" + number};
}

std::string Padded(const Mpeg4DeviceSettings &device, std::size_t size)
{
    std::string answer = EncodeAnswer(device, "");
    // The encoded answer ends with the comma after the name, so the filler lands in the last field
    // and leaves the others intact.
    answer.resize(size, kFillerByte);
    return answer;
}

} // namespace

std::string ChaosDatagram(ChaosKind kind)
{
    switch (kind) {
    case ChaosKind::OtherCommand: {
        std::string answer = EncodeAnswer(Phantom(kind));
        // The tag fills indexes 0 to 10 and its comma 11, so index 12 is the command digit.
        answer[kTagLength + 1] = '1';
        return answer;
    }
    case ChaosKind::LowerCaseTag:
        return std::string(kLowerCaseTag) + EncodeAnswer(Phantom(kind)).substr(kTagLength);
    case ChaosKind::EmptyMac: {
        Mpeg4DeviceSettings device = Phantom(kind);
        device.mac.clear();
        return EncodeAnswer(device);
    }
    case ChaosKind::OverLong:
        return Padded(Phantom(kind), kMaxAnswerBytes + 1);
    case ChaosKind::FullSize: {
        Mpeg4DeviceSettings device = Phantom(kind);
        device.mac = kFullSizeMac;
        return Padded(device, kMaxAnswerBytes);
    }
    }
    return {};
}

std::vector<std::string> ChaosDatagrams()
{
    std::vector<std::string> datagrams;
    for (ChaosKind kind : kAllKinds)
        datagrams.push_back(ChaosDatagram(kind));
    return datagrams;
}

} // namespace mpeg4
