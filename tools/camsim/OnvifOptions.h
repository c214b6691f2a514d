// The options of the ONVIF module and the first settings of each simulated
// device that follow from them.
#pragma once

#include "OnvifDeviceSettings.h"
#include "OptionCursor.h"
#include "OptionValues.h"

#include <cstdint>
#include <string>
#include <vector>

struct OnvifOptions {
    static constexpr std::uint32_t kMaxDevices = 1024;
    static constexpr std::uint32_t kDefaultFirstPort = 8000;
    static constexpr std::uint32_t kMaxClockOffsetSeconds = 10 * 365 * 24 * 3600;
    static constexpr std::uint32_t kMaxRebootSeconds = 60;

    std::uint32_t count = 0;
    std::uint32_t firstIp = 0x0A55010A; // 10.85.1.10, in the ONVIF devices' own /16
    std::uint32_t macPrefix = 0x005588; // 00:55:88
    std::uint32_t firstPort = kDefaultFirstPort;
    std::string namePrefix = "onvif";
    std::string model = "camsim-nvt";
    std::string location = "lab";
    std::string user = "admin";
    std::string password = "camsim";
    std::int32_t clockOffsetSeconds = 0;
    std::uint32_t rebootSeconds = 3;
    bool httpDigest = false;
    bool chaos = false;
};

OptionTaken TakeOnvifOption(const std::string &name, OptionCursor &cursor, OnvifOptions *options,
                            std::string *error);

// Device i (from 0): name prefix + (i + 1); IP the i-th device address from
// first-ip (see DeviceAddress) with prefix length 24; MAC prefix:ii:ii:ii;
// endpoint urn:uuid whose last twelve digits are the MAC's; gateway and DNS
// a.b.c.254 of its own address; host name the name; HTTP port first-port + i.
std::vector<OnvifDeviceSettings> OnvifFactorySettings(const OnvifOptions &options);

// Checks what single options cannot: the addresses stay addresses and the
// ports stay ports.
bool ValidateOnvifOptions(const OnvifOptions &options, std::string *error);
