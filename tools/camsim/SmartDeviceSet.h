// The simulated smart devices and what they do with the commands addressed
// to them. Pure: no sockets. A command is carried out by the device whose MAC
// address it names (exact text), and only when its credentials decode to the
// device's "user:password".
#pragma once

#include "SmartDeviceSettings.h"
#include "SmartRequest.h"

#include <optional>
#include <string>
#include <vector>

class SmartDeviceSet
{
public:
    SmartDeviceSet(std::vector<SmartDeviceSettings> factory, const std::string &user,
                   const std::string &password);

    std::size_t size() const { return current.size(); }
    const SmartDeviceSettings &device(std::size_t index) const { return current[index]; }

    // Carries out an update, reboot, restore or default; returns the line to
    // report, or an empty text when no device has the request's MAC address.
    // Restore, like default, brings back the device's first settings.
    std::string Apply(const SmartRequest &request);

private:
    std::optional<std::size_t> Find(const std::string &mac) const;
    bool CredentialsMatch(const std::string &credentials) const;
    std::string Carry(std::size_t index, const SmartRequest &request);

    std::vector<SmartDeviceSettings> factory;
    std::vector<SmartDeviceSettings> current;
    std::string expectedCredentials;
};
