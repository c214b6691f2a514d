// The simulated MPEG4 devices and what they do with the commands addressed
// to them. Pure: no sockets. A command is carried out by the device whose MAC
// text it names exactly, and only when its user name and unscrambled password
// are the device's.
#pragma once

#include "Mpeg4DeviceSettings.h"
#include "Mpeg4Request.h"

#include <optional>
#include <string>
#include <vector>

class Mpeg4DeviceSet
{
public:
    Mpeg4DeviceSet(std::vector<Mpeg4DeviceSettings> factory, std::string user,
                   std::string password);

    std::size_t size() const { return current.size(); }
    const Mpeg4DeviceSettings &device(std::size_t index) const { return current[index]; }

    // Carries out commands 1, 2, 3, 4 and 6; returns the line to report, or
    // an empty text for a search or when no device has the request's MAC.
    // Command 6 brings back the device's first settings.
    std::string Apply(const Mpeg4Request &request);

private:
    std::optional<std::size_t> Find(const std::string &mac) const;
    std::string Carry(std::size_t index, const Mpeg4Request &request);

    std::vector<Mpeg4DeviceSettings> factory;
    std::vector<Mpeg4DeviceSettings> current;
    std::string user;
    std::string password;
};
