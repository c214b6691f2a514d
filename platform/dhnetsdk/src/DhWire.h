// The datagrams of the DH family's search protocol. Every datagram begins
// with the same 8-byte header:
//
//   0  4  magic "DHSP"
//   4  1  version 1
//   5  1  type: 1 search, 2 reply, 3 IP change, 4 answer to an IP change
//   6  2  0
//
//   search   header only                                                8 bytes
//   reply    header, nonce 16, mac 18, ip 16, netmask 16, gateway 16,
//            name 64, HTTP port 2 (big-endian), salt 16,
//            nonce lifetime 4 (seconds, big-endian)                   176 bytes
//   change   header, mac 18, nonce 16, sequence 4 (big-endian), user 32,
//            new ip 16, HMAC-SHA-256 32 over every byte before it     126 bytes
//   answer   header, mac 18, nonce 16, sequence 4, status 1, 0,
//            HMAC-SHA-256 32 over every byte before it                 80 bytes
//
// Texts are single-byte ANSI text, zero-padded, each ending with a zero byte
// inside its field. The HMAC key is the device key: PBKDF2 of the password
// under the salt of the device's reply.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dhnetsdk
{

inline constexpr unsigned char kMagic[] = {'D', 'H', 'S', 'P'};
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kVersionOffset = 4;
inline constexpr std::size_t kTypeOffset = 5;
inline constexpr std::uint16_t kDevicePort = 47130;

enum class DatagramType : std::uint8_t { Search = 1, Reply = 2, Change = 3, Answer = 4 };

// A field of a datagram: where it starts and how wide it is.
struct Field {
    std::size_t offset;
    std::size_t width;
};

inline constexpr std::size_t kNonceSize = 16;
inline constexpr std::size_t kMacWidth = 18;
inline constexpr std::size_t kAddressWidth = 16;
inline constexpr std::size_t kNameWidth = 64;
inline constexpr std::size_t kUserWidth = 32;
inline constexpr std::size_t kSequenceSize = 4;
inline constexpr std::size_t kHmacSize = 32;
inline constexpr std::size_t kDeviceKeySize = 32;

// Reply.
inline constexpr Field kReplyNonce{8, kNonceSize};
inline constexpr Field kReplyMac{24, kMacWidth};
inline constexpr Field kReplyIp{42, kAddressWidth};
inline constexpr Field kReplyNetmask{58, kAddressWidth};
inline constexpr Field kReplyGateway{74, kAddressWidth};
inline constexpr Field kReplyName{90, kNameWidth};
inline constexpr Field kReplyHttpPort{154, 2};
inline constexpr Field kReplySalt{156, 16};
inline constexpr Field kReplyLifetime{172, 4};
inline constexpr std::size_t kReplySize = 176;
inline constexpr Field kReplyTexts[] = {kReplyMac, kReplyIp, kReplyNetmask, kReplyGateway,
                                        kReplyName};

// IP change.
inline constexpr Field kChangeMac{8, kMacWidth};
inline constexpr Field kChangeNonce{26, kNonceSize};
inline constexpr Field kChangeSequence{42, kSequenceSize};
inline constexpr Field kChangeUser{46, kUserWidth};
inline constexpr Field kChangeIp{78, kAddressWidth};
inline constexpr Field kChangeHmac{94, kHmacSize};
inline constexpr std::size_t kChangeSize = 126;

// Answer to an IP change.
inline constexpr Field kAnswerMac{8, kMacWidth};
inline constexpr Field kAnswerNonce{26, kNonceSize};
inline constexpr Field kAnswerSequence{42, kSequenceSize};
inline constexpr std::size_t kAnswerStatusOffset = 46;
inline constexpr Field kAnswerHmac{48, kHmacSize};
inline constexpr std::size_t kAnswerSize = 80;

// The highest answer status: 0 applied, 1 wrong login, 2 unknown nonce,
// 3 replayed, 4 malformed (devicekey::AnswerStatus).
inline constexpr std::uint8_t kLastStatus = 4;

// The SDK's bytes inside a DhDeviceInfo: the reply's nonce, salt and nonce
// lifetime as they came, and the SDK's steady-clock time in milliseconds when
// the reply arrived (big-endian; 0: never stamped).
inline constexpr std::size_t kRecordNonceOffset = 800;
inline constexpr Field kRecordSalt{816, 16};
inline constexpr Field kRecordLifetime{832, 4};
inline constexpr Field kRecordStamp{836, 8};

static_assert(kReplyLifetime.offset + kReplyLifetime.width == kReplySize);
static_assert(kChangeHmac.offset + kChangeHmac.width == kChangeSize);
static_assert(kAnswerHmac.offset + kAnswerHmac.width == kAnswerSize);

} // namespace dhnetsdk
