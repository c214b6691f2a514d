// The DH search protocol, as a device speaks it. Pure functions (the HMAC
// comes from libcrypto). See docs/dhnetsdk-protocol.md.
//
//   header   "DHSP", version 1, type (1 search, 2 reply, 3 change, 4 answer), 0, 0
//   search   header                                                         8 bytes
//   reply    header, nonce 8/16, mac 24/18, ip 42/16, netmask 58/16, gateway 74/16,
//            name 90/64, http port 154/2 (big-endian), salt 156/16,
//            nonce lifetime 172/4 (seconds, big-endian)                   176 bytes
//   change   header, mac 8/18, nonce 26/16, sequence 42/4, user 46/32,
//            new ip 78/16, HMAC-SHA-256 94/32                             126 bytes
//   answer   header, mac 8/18, nonce 26/16, sequence 42/4, status 46, 0,
//            HMAC-SHA-256 48/32                                            80 bytes
//
// Every HMAC is keyed with the device key (secrets::DeriveKey).
//
// camsim reads requests strictly: exact sizes, header bytes, and every text
// terminated inside its field.
#pragma once

#include "DeviceSecrets.h"
#include "DhDeviceSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dh
{

constexpr std::uint16_t kPort = 47130;
constexpr std::size_t kNonceSize = secrets::kNonceSize;
constexpr std::size_t kReplySize = 176;
constexpr std::size_t kChangeSize = 126;
constexpr std::size_t kAnswerSize = 80;

using Nonce = secrets::Nonce;

enum class Status : unsigned char {
    Applied = 0,
    WrongLogin = 1,
    UnknownNonce = 2,
    Replayed = 3,
    Malformed = 4,
};

struct Change {
    std::string mac;
    Nonce nonce{};
    std::uint32_t sequence = 0;
    std::string user;
    std::string newIp;
    // The bytes the HMAC covers, and the HMAC itself.
    std::string signedBytes;
    std::string hmac;
};

struct Request {
    enum class Kind { Search, Change } kind = Kind::Search;
    Change change;
};

// nullopt for anything that is not a well-formed search or change.
std::optional<Request> DecodeRequest(std::string_view datagram);

// True when the change's HMAC is that of its bytes under the device key.
bool SignatureMatches(const Change &change, const secrets::DeviceKey &deviceKey);

// The reply of one device: its settings with the nonce of this reply, its
// salt and its nonce lifetime in seconds.
std::string EncodeReply(const DhDeviceSettings &device, const Nonce &nonce,
                        const secrets::Salt &salt, std::uint32_t lifetimeSeconds);

// The answer to `change`, signed with the device key.
std::string EncodeAnswer(const Change &change, Status status, const secrets::DeviceKey &deviceKey);

// Builds a change as a sound sender would (for camsim's own tests).
std::string EncodeChange(const std::string &mac, const Nonce &nonce, std::uint32_t sequence,
                         const std::string &user, const secrets::DeviceKey &deviceKey,
                         const std::string &newIp);

// Malformed replies, one of each kind per search in malformed mode: one byte
// short, one byte long, wrong magic, wrong version, wrong type, and each text
// field (mac, ip, netmask, gateway, name) filled without a terminator. Each
// describes a phantom device whose MAC starts with kPhantomMacStart.
constexpr std::string_view kPhantomMacStart = "EE";
std::vector<std::string> MalformedReplies(const Nonce &nonce);

} // namespace dh
