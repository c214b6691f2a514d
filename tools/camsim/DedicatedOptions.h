// The options of the dedicated-device module and the first settings of each
// simulated device that follow from them.
#pragma once

#include "DedicatedDeviceSettings.h"
#include "OptionCursor.h"
#include "OptionValues.h"

#include <cstdint>
#include <string>
#include <vector>

struct DedicatedOptions {
    static constexpr std::uint32_t kMaxDevices = 1024;
    static constexpr std::uint32_t kMaxRepeat = 100;
    static constexpr std::size_t kMaxKeyLength = 32;

    std::uint32_t count = 0;
    std::uint32_t firstIp = 0x0A530164; // 10.83.1.100, in the dedicated devices' own /16
    std::uint32_t macPrefix = 0x004858; // 00-48-58
    std::string namePrefix = "dedicated";
    std::string keyPrefix = "HX";
    std::string user = "admin";
    std::string password = "camsim";
    std::uint32_t repeat = 1;
    bool prefixKeys = false;
    bool emptyKey = false;
    bool twins = false;
    bool malformed = false;
};

OptionTaken TakeDedicatedOption(const std::string &name, OptionCursor &cursor,
                                DedicatedOptions *options, std::string *error);

// Device i (from 0): key PREFIX + (i + 1) in six digits, or with prefix keys
// PREFIX + the first i letters of the alphabet; name prefix + (i + 1); IP the
// i-th device address from first-ip (see DeviceAddress); MAC prefix-ii-ii-ii;
// HTTP port 80; netmask 255.255.255.0;
// gateway a.b.c.254. Empty key: device 0's key is empty. Twins: device 2k+1
// has the IP and MAC of device 2k.
DedicatedDeviceSettings DedicatedFactorySettings(const DedicatedOptions &options,
                                                 std::uint32_t index);
std::vector<DedicatedDeviceSettings> DedicatedFactorySettings(const DedicatedOptions &options);

// Checks what single options cannot: addresses stay addresses, keys fit 32 bytes.
bool ValidateDedicatedOptions(const DedicatedOptions &options, std::string *error);
