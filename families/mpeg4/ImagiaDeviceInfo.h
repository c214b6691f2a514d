// One MPEG4 device as its search answer described it. A plain value, copied
// whole; every text is a zero-terminated UTF-16 array of fixed capacity.
#pragma once

#include <QString>
#include <algorithm>
#include <cstddef>

struct ImagiaDeviceInfo {
    static constexpr int kNameUnits = 255;
    static constexpr int kShortUnits = 30;

    char16_t name[kNameUnits] = {};
    char16_t mac[kShortUnits] = {};
    char16_t address[kShortUnits] = {};
    char16_t netmask[kShortUnits] = {};
    char16_t gateway[kShortUnits] = {};
    int httpPort = 0;
    // The IPv4 address (host order) the answer came from, as the receiver
    // read it; 0 when the record did not come from the network.
    quint32 sourceAddress = 0;
};

// The device's IP address: the text of `address` left of its last ":" (the
// whole text when it has none).
QString ImagiaAddressIp(const ImagiaDeviceInfo &device);

// A text field up to its terminator, never past the end of its array.
template <std::size_t N> QString ImagiaText(const char16_t (&units)[N])
{
    const char16_t *end = std::find(units, units + N, u'\0');
    return QString::fromUtf16(units, end - units);
}
