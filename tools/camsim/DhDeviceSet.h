// The simulated DH devices and what they do with the IP changes addressed to
// them. Pure: no sockets; the caller passes the time.
//
// Each reply carries a fresh nonce that the device remembers for
// kNonceLifetime (at most kNoncesKept per device). A change is carried out by
// the device whose MAC it names (exact text), only under a nonce that device
// issued, with a sequence above every one taken under that nonce, and only
// when the user name is the device's and the HMAC matches its password.
#pragma once

#include "DhCodec.h"
#include "DhDeviceSettings.h"

#include <chrono>
#include <deque>
#include <optional>
#include <random>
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

    DhDeviceSet(std::vector<DhDeviceSettings> devices, std::string user, std::string password,
                std::uint32_t seed);

    std::size_t size() const { return devices.size(); }
    const DhDeviceSettings &device(std::size_t index) const { return devices[index].settings; }

    // The reply of device `index` to one search, with a nonce it now remembers.
    std::string Reply(std::size_t index, Clock::time_point now);
    // A fresh nonce that no device remembers (for malformed replies).
    dh::Nonce StrayNonce() { return NewNonce(); }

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
        std::deque<IssuedNonce> nonces;
    };

    dh::Nonce NewNonce();
    IssuedNonce *FindNonce(Device &device, const dh::Nonce &nonce, Clock::time_point now);
    Outcome Refuse(const dh::Change &change, dh::Status status, const char *why) const;

    std::vector<Device> devices;
    std::string user;
    std::string password;
    std::mt19937 random;
};
