// The simulated dedicated devices and what they do with the commands
// addressed to them. Pure: no sockets; the caller passes the time.
//
// Each reply carries a fresh nonce that the device remembers for
// kNonceLifetime (at most kNoncesKept per device), and the device's salt,
// drawn at start. A command is carried out by the device whose key it names
// (exact text), only under a nonce that device issued, only when the user
// name is the device's and the HMAC matches its device key (derived from its
// password and salt at its first command), and with a sequence above every
// one taken under that nonce. The device answers each command with a status,
// signed with its device key.
#pragma once

#include "DedicatedCodec.h"
#include "DedicatedDeviceSettings.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class DedicatedDeviceSet
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kNonceLifetime = std::chrono::minutes(10);
    static constexpr std::size_t kNoncesKept = 16;

    // What a command came to: the line to report and the answer to send.
    struct Outcome {
        std::string line;
        std::string answer;
    };

    DedicatedDeviceSet(std::vector<DedicatedDeviceSettings> devices, std::string user,
                       std::string password);

    std::size_t size() const { return devices.size(); }
    const DedicatedDeviceSettings &device(std::size_t index) const
    {
        return devices[index].settings;
    }

    // The reply of device `index` to one search, with a nonce it now remembers.
    std::string Reply(std::size_t index, Clock::time_point now);
    // A fresh nonce that no device remembers (for malformed replies).
    dedicated::Nonce StrayNonce() { return secrets::RandomNonce(); }
    const secrets::Salt &salt(std::size_t index) const { return devices[index].salt; }

    // Carries out the command or refuses it; nullopt when no device has the
    // command's key.
    std::optional<Outcome> Apply(const dedicated::Command &command, Clock::time_point now);

private:
    struct IssuedNonce {
        dedicated::Nonce nonce;
        Clock::time_point issued;
        std::uint32_t lastSequence = 0; // 0: none taken yet
    };
    struct Device {
        DedicatedDeviceSettings settings;
        secrets::Salt salt;
        std::optional<secrets::DeviceKey> key; // derived at the first command
        std::deque<IssuedNonce> nonces;
    };

    IssuedNonce *FindNonce(Device &device, const dedicated::Nonce &nonce, Clock::time_point now);
    const secrets::DeviceKey &KeyOf(Device &device);
    Outcome Carry(Device &device, const dedicated::Command &command);

    std::vector<Device> devices;
    std::string user;
    std::string password;
};
