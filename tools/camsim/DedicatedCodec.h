// The dedicated-device multicast protocol, as a device speaks it. Pure
// functions (the HMAC comes from libcrypto). See docs/searchlib-protocol.md.
//
//   header   "HXSL", version 1, type (1 search, 2 reply, 3 command), code, 0
//   search   header                                                       8 bytes
//   reply    header, 272-byte record (key 0/33, nonce 33/16, name 107/41,
//            port 148/16, ip 164/16, netmask 180/16, mac 196/18, gateway 214/16)  280
//   command  header, key 33, nonce 16, sequence 4 (big-endian), user 100, data,
//            HMAC-SHA-256 32
//            code 1 data: record bytes 107..229 (123), code 2 data: port text (100)
//
// camsim reads requests strictly: exact sizes, header bytes, and every text
// terminated inside its field.
#pragma once

#include "DedicatedDeviceSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace dedicated
{

constexpr std::uint16_t kPort = 8002;
constexpr std::uint32_t kGroup = 0xEFFFFFFA; // 239.255.255.250
constexpr std::size_t kNonceSize = 16;
constexpr std::size_t kReplySize = 280;

using Nonce = std::array<unsigned char, kNonceSize>;

enum class CommandCode { Network = 1, HttpPort = 2 };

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

// True when the command's HMAC is that of its bytes under `password`.
bool SignatureMatches(const Command &command, const std::string &password);

// The reply of one device: its record with the nonce of this reply.
std::string EncodeReply(const DedicatedDeviceSettings &device, const Nonce &nonce);

// Builds a command as a sound sender would (for camsim's own tests).
std::string EncodeCommand(CommandCode code, const std::string &key, const Nonce &nonce,
                          std::uint32_t sequence, const std::string &user,
                          const std::string &password, const DedicatedDeviceSettings &values);

// Malformed replies, one of each kind per search in malformed mode: one byte
// short, one byte long, wrong magic, wrong version, and each text field
// (key, name, port, ip, netmask, mac, gateway) filled without a terminator.
// Each describes a phantom device whose key starts with kPhantomKeyStart, so
// a searcher that lists such a device accepted a datagram it must drop.
constexpr char kPhantomKeyStart = 'P';
std::vector<std::string> MalformedReplies(const Nonce &nonce);

} // namespace dedicated
