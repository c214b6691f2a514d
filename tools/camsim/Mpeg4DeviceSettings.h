// The settings of one simulated MPEG4 device: what its search answer carries.
#pragma once

#include <cstdint>
#include <string>

struct Mpeg4DeviceSettings {
    std::string mac; // "XX-XX-XX-XX-XX-XX"
    std::string ip;
    std::uint16_t httpPort = 0;
    std::string netmask;
    std::string gateway;
    std::string name;

    bool operator==(const Mpeg4DeviceSettings &) const = default;
};
