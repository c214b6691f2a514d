// The options of the DH-device module and the first settings of each
// simulated device that follow from them.
#pragma once

#include "DhDeviceSettings.h"
#include "OptionCursor.h"
#include "OptionValues.h"

#include <cstdint>
#include <string>
#include <vector>

struct DhOptions {
    static constexpr std::uint32_t kMaxDevices = 1024;

    std::uint32_t count = 0;
    std::uint32_t firstIp = 0x0A5401C8; // 10.84.1.200, in the DH devices' own /16
    std::uint32_t macPrefix = 0x004466; // 00:44:66
    std::string namePrefix = "dh";
    std::string user = "admin";
    std::string password = "camsim";
    bool malformed = false;
};

OptionTaken TakeDhOption(const std::string &name, OptionCursor &cursor, DhOptions *options,
                         std::string *error);

// Device i (from 0): name prefix + (i + 1); IP the i-th device address from
// first-ip (see DeviceAddress); MAC prefix:ii:ii:ii; HTTP port 80; netmask
// 255.255.255.0; gateway a.b.c.254 of its own address.
std::vector<DhDeviceSettings> DhFactorySettings(const DhOptions &options);

// Checks what single options cannot: the addresses stay addresses.
bool ValidateDhOptions(const DhOptions &options, std::string *error);
