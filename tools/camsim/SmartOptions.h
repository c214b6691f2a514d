// The options of the smart-device module and the first settings of each
// simulated device that follow from them.
#pragma once

#include "OptionCursor.h"
#include "OptionValues.h"
#include "SmartDeviceSettings.h"

#include <cstdint>
#include <string>
#include <vector>

struct SmartOptions {
    static constexpr std::uint32_t kMaxDevices = 10000;
    static constexpr std::uint32_t kMaxFloodPerSecond = 20000;
    static constexpr std::uint32_t kDefaultFloodSeconds = 10;
    static constexpr std::uint32_t kMaxFloodSeconds = 60;
    static constexpr std::uint32_t kDefaultRebootSeconds = 8;
    static constexpr std::uint32_t kMaxRebootSeconds = 60;

    std::uint32_t count = 0;
    std::uint32_t firstIp = 0x0A51010A; // 10.81.1.10, in the smart devices' own /16
    std::uint32_t macPrefix = 0x001122; // 00:11:22
    std::string namePrefix = "smart";
    std::string user = "admin";
    std::string password = "camsim";
    bool chaos = false;
    // Descriptions per second re-sent to the last searcher (0: none), for
    // floodSeconds after its last search; see SmartFlood.h.
    std::uint32_t floodPerSecond = 0;
    std::uint32_t floodSeconds = kDefaultFloodSeconds;
    // How long a rebooted device answers no search, as a camera does while it
    // restarts.
    std::uint32_t rebootSeconds = kDefaultRebootSeconds;
};

OptionTaken TakeSmartOption(const std::string &name, OptionCursor &cursor, SmartOptions *options,
                            std::string *error);

// Device i (from 0): IP the i-th device address from first-ip (see
// DeviceAddress), MAC prefix + i, name prefix + (i + 1), gateway and DNS
// a.b.c.254 of its own address, netmask 255.255.255.0.
SmartDeviceSettings FactorySettings(const SmartOptions &options, std::uint32_t index);
std::vector<SmartDeviceSettings> FactorySettings(const SmartOptions &options);

// Checks what single options cannot: the last device's IP stays an address.
bool ValidateSmartOptions(const SmartOptions &options, std::string *error);
