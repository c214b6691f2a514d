// The settings of one simulated ONVIF device: what its discovery messages and
// its device service's answers carry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct OnvifDeviceSettings {
    std::string endpoint; // urn:uuid:...
    std::string name;
    std::string model;
    std::string location;
    std::string serial;
    std::string mac;
    std::string ip;
    int prefixLength = 24;
    bool dhcp = false;
    std::string gateway;
    std::vector<std::string> dns;
    bool dnsFromDhcp = false;
    std::string hostname;
    std::uint16_t httpPort = 80;
    bool httpEnabled = true;

    bool operator==(const OnvifDeviceSettings &) const = default;
};
