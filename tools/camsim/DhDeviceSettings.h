// The settings of one simulated DH device: what its replies carry.
#pragma once

#include <cstdint>
#include <string>

struct DhDeviceSettings {
    std::string mac;
    std::string ip;
    std::string netmask;
    std::string gateway;
    std::string name;
    std::uint16_t httpPort = 80;

    bool operator==(const DhDeviceSettings &) const = default;
};
