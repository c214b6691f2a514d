// The settings of one simulated smart device: what its description carries.
#pragma once

#include <cstdint>
#include <string>

struct SmartDeviceSettings {
    std::string name;
    std::string ip;
    std::uint16_t httpPort = 0;
    std::uint16_t rtspPort = 0;
    std::string gateway;
    std::string netmask;
    std::string dns1;
    std::string dns2;
    std::string mac;
    std::int32_t value510 = 0;
    std::string typeTag;
    std::int32_t kind = 1;

    bool operator==(const SmartDeviceSettings &) const = default;
};
