// One MPEG4 device as its search answer described it. A plain value, copied
// whole; every text is a zero-terminated UTF-16 array of fixed capacity.
#pragma once

#include <QString>

struct ImagiaDeviceInfo {
    static constexpr int kNameUnits = 255;
    static constexpr int kShortUnits = 30;

    char16_t name[kNameUnits] = {};
    char16_t mac[kShortUnits] = {};
    char16_t address[kShortUnits] = {};
    char16_t netmask[kShortUnits] = {};
    char16_t gateway[kShortUnits] = {};
    int httpPort = 0;
};

// The device's IP address: the text of `address` left of its last ":" (the
// whole text when it has none).
QString ImagiaAddressIp(const ImagiaDeviceInfo &device);
