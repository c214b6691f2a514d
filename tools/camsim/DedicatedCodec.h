// The dedicated-device multicast protocol, as a device speaks it. Pure
// functions (the HMAC comes from libcrypto). See docs/searchlib-protocol.md.
//
//   header   "HXSL", version 1, type (1 search, 2 reply, 3 command, 4 answer), code, 0
//   search   header                                                       8 bytes
//   reply    header, 272-byte record (key 0/33, nonce 33/16, salt 49/16,
//            nonce lifetime 65/4, name 107/41, port 148/16, ip 164/16,
//            netmask 180/16, mac 196/18, gateway 214/16)                280 bytes
//   command  header, key 33, nonce 16, sequence 4 (big-endian), user 100, data,
//            HMAC-SHA-256 32
//            code 1 data: record bytes 107..229 (123), code 2 data: port text (100)
//   answer   header (code of the command), key 33, nonce 16, sequence 4,
//            status 1, 0, 0, HMAC-SHA-256 32                              96 bytes
//
// Every HMAC is keyed with the device key (secrets::DeriveKey).
//
// camsim reads requests strictly: exact sizes, header bytes, and every text
// terminated inside its field.
#pragma once

#include "DedicatedDeviceSettings.h"
#include "DeviceSecrets.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dedicated
{

constexpr std::uint16_t kPort = 8002;
constexpr std::uint32_t kGroup = 0xEFFFFFFA; // 239.255.255.250
constexpr std::size_t kNonceSize = secrets::kNonceSize;
constexpr std::size_t kReplySize = 280;
constexpr std::size_t kAnswerSize = 96;

using Nonce = secrets::Nonce;

enum class CommandCode { Network = 1, HttpPort = 2 };

enum class Status : unsigned char {
    Applied = 0,
    WrongLogin = 1,
    UnknownNonce = 2,
    Replayed = 3,
    Malformed = 4,
};

struct Command {
    CommandCode code = CommandCode::Network;
    std::string key;
    Nonce nonce{};
    std::uint32_t sequence = 0;
    std::string user;
    // Code 1: name, ip, netmask, mac, gateway (httpPort unused). Code 2: httpPort.
    DedicatedDeviceSettings values;
    // The bytes the HMAC covers, and the HMAC itself.
    std::string signedBytes;
    std::string hmac;
};

struct Request {
    enum class Kind { Search, Command } kind = Kind::Search;
    Command command;
};

// nullopt for anything that is not a well-formed search or command.
std::optional<Request> DecodeRequest(std::string_view datagram);

// True when the command's HMAC is that of its bytes under the device key.
bool SignatureMatches(const Command &command, const secrets::DeviceKey &deviceKey);

// The reply of one device: its record with the nonce of this reply, its salt
// and its nonce lifetime in seconds.
std::string EncodeReply(const DedicatedDeviceSettings &device, const Nonce &nonce,
                        const secrets::Salt &salt, std::uint32_t lifetimeSeconds);

// The answer to `command`, signed with the device key.
std::string EncodeAnswer(const Command &command, Status status,
                         const secrets::DeviceKey &deviceKey);

// Builds a command as a sound sender would (for camsim's own tests).
std::string EncodeCommand(CommandCode code, const std::string &key, const Nonce &nonce,
                          std::uint32_t sequence, const std::string &user,
                          const secrets::DeviceKey &deviceKey,
                          const DedicatedDeviceSettings &values);

// Malformed replies, one of each kind per search in malformed mode: one byte
// short, one byte long, wrong magic, wrong version, and each text field
// (key, name, port, ip, netmask, mac, gateway) filled without a terminator.
// Each describes a phantom device whose key starts with kPhantomKeyStart, so
// a searcher that lists such a device accepted a datagram it must drop.
constexpr char kPhantomKeyStart = 'P';
std::vector<std::string> MalformedReplies(const Nonce &nonce);

} // namespace dedicated
