// The options of the MPEG4 module and the first settings of each simulated
// device that follow from them.
#pragma once

#include "Mpeg4DeviceSettings.h"
#include "OptionCursor.h"
#include "OptionValues.h"

#include <cstdint>
#include <string>
#include <vector>

struct Mpeg4Options {
    static constexpr std::uint32_t kMaxDevices = 10000;

    std::uint32_t count = 0;
    std::uint32_t firstIp = 0x0A5201A0; // 10.82.1.160, in the MPEG4 devices' own /16
    std::uint32_t macPrefix = 0x002244; // 00-22-44
    std::string namePrefix = "imagia";
    std::string user = "admin";
    std::string password = "camsim";
    bool chaos = false;
};

OptionTaken TakeMpeg4Option(const std::string &name, OptionCursor &cursor, Mpeg4Options *options,
                            std::string *error);

// Device i (from 0): IP the i-th device address from first-ip (see
// DeviceAddress), MAC prefix + i, name prefix + (i + 1), HTTP port 80,
// gateway a.b.c.254 of its own address, netmask 255.255.255.0.
Mpeg4DeviceSettings FactorySettings(const Mpeg4Options &options, std::uint32_t index);
std::vector<Mpeg4DeviceSettings> FactorySettings(const Mpeg4Options &options);

// Checks what single options cannot: the last device's IP stays an address.
bool ValidateMpeg4Options(const Mpeg4Options &options, std::string *error);
