// The simulated DH devices and what they do with the IP changes addressed to
// them. Pure: no sockets; the caller passes the time.
//
// Each reply carries a fresh nonce that the device remembers for
// kNonceLifetime (at most kNoncesKept per device), and the device's salt,
// drawn at start. A change is carried out by the device whose MAC it names
// (exact text), only under a nonce that device issued, only when the user
// name is the device's and the HMAC matches its device key (derived from its
// password and salt at its first change), and with a sequence above every
// one taken under that nonce. Every answer is signed with the device key.
#pragma once

#include "DhCodec.h"
#include "DhDeviceSettings.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class DhDeviceSet
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kNonceLifetime = std::chrono::minutes(10);
    static constexpr std::size_t kNoncesKept = 16;

    // What a change came to: the line to report and the answer to send.
    struct Outcome {
        std::string line;
        std::string answer;
    };

    DhDeviceSet(std::vector<DhDeviceSettings> devices, std::string user, std::string password);

    std::size_t size() const { return devices.size(); }
    const DhDeviceSettings &device(std::size_t index) const { return devices[index].settings; }

    // The reply of device `index` to one search, with a nonce it now remembers.
    std::string Reply(std::size_t index, Clock::time_point now);
    // A fresh nonce that no device remembers (for malformed replies).
    dh::Nonce StrayNonce() { return secrets::RandomNonce(); }
    const secrets::Salt &salt(std::size_t index) const { return devices[index].salt; }

    // Carries out the change or refuses it; nullopt when no device has its MAC.
    std::optional<Outcome> Apply(const dh::Change &change, Clock::time_point now);

private:
    struct IssuedNonce {
        dh::Nonce nonce;
        Clock::time_point issued;
        std::uint32_t lastSequence = 0; // 0: none taken yet
    };
    struct Device {
        DhDeviceSettings settings;
        secrets::Salt salt;
        std::optional<secrets::DeviceKey> key; // derived at the first change
        std::deque<IssuedNonce> nonces;
    };

    IssuedNonce *FindNonce(Device &device, const dh::Nonce &nonce, Clock::time_point now);
    const secrets::DeviceKey &KeyOf(Device &device);

    std::vector<Device> devices;
    std::string user;
    std::string password;
};
