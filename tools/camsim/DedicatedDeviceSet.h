// The simulated dedicated devices and what they do with the commands
// addressed to them. Pure: no sockets; the caller passes the time.
//
// Each reply carries a fresh nonce that the device remembers for
// kNonceLifetime (at most kNoncesKept per device). A command is carried out
// by the device whose key it names (exact text), only under a nonce that
// device issued, with a sequence above every one taken under that nonce, and
// only when the user name is the device's and the HMAC matches its password.
#pragma once

#include "DedicatedCodec.h"
#include "DedicatedDeviceSettings.h"

#include <chrono>
#include <deque>
#include <random>
#include <string>
#include <vector>

class DedicatedDeviceSet
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kNonceLifetime = std::chrono::minutes(10);
    static constexpr std::size_t kNoncesKept = 16;

    DedicatedDeviceSet(std::vector<DedicatedDeviceSettings> devices, std::string user,
                       std::string password, std::uint32_t seed);

    std::size_t size() const { return devices.size(); }
    const DedicatedDeviceSettings &device(std::size_t index) const
    {
        return devices[index].settings;
    }

    // The reply of device `index` to one search, with a nonce it now remembers.
    std::string Reply(std::size_t index, Clock::time_point now);
    // A fresh nonce that no device remembers (for malformed replies).
    dedicated::Nonce StrayNonce();

    // Carries out the command or refuses it; returns the line to report, or an
    // empty text when no device has the command's key.
    std::string Apply(const dedicated::Command &command, Clock::time_point now);

private:
    struct IssuedNonce {
        dedicated::Nonce nonce;
        Clock::time_point issued;
        std::uint32_t lastSequence = 0; // 0: none taken yet
    };
    struct Device {
        DedicatedDeviceSettings settings;
        std::deque<IssuedNonce> nonces;
    };

    dedicated::Nonce NewNonce();
    IssuedNonce *FindNonce(Device &device, const dedicated::Nonce &nonce, Clock::time_point now);
    std::string Carry(Device &device, IssuedNonce &issued, const dedicated::Command &command);

    std::vector<Device> devices;
    std::string user;
    std::string password;
    std::mt19937 random;
};
