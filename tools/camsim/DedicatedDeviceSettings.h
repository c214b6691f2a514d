// The settings of one simulated dedicated device: what its record carries.
#pragma once

#include <string>

struct DedicatedDeviceSettings {
    std::string key;
    std::string name;
    std::string httpPort; // decimal text
    std::string ip;
    std::string netmask;
    std::string mac;
    std::string gateway;

    bool operator==(const DedicatedDeviceSettings &) const = default;
};
