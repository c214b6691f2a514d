// The datagrams of the dedicated family's multicast protocol. Every datagram
// begins with the same 8-byte header:
//
//   0  4  magic "HXSL"
//   4  1  version 1
//   5  1  type: 1 search, 2 reply, 3 command, 4 answer
//   6  1  command code (1 network parameters, 2 HTTP port) of a command or
//         answer; 0 otherwise
//   7  1  0
//
//   search   header only                                         8 bytes
//   reply    header, 272-byte device record                    280 bytes
//   command  header, key 33, nonce 16, sequence 4, user 100, data, HMAC 32
//            code 1: data = record bytes 107..229 (name to gateway, 123 bytes)  316 bytes
//            code 2: data = 100-byte HTTP port text                            293 bytes
//   answer   header, key 33, nonce 16, sequence 4, status 1, 0 0, HMAC 32   96 bytes
//
// The sequence is the endpoint's command counter, big-endian; a device takes
// a command only when its sequence is above every one it took under the same
// nonce. Each HMAC is HMAC-SHA-256 over every byte before it, keyed with the
// device key: PBKDF2 of the password under the salt of the device's record.
#pragma once

#include <cstddef>
#include <cstdint>

namespace searchlib
{

inline constexpr unsigned char kMagic[] = {'H', 'X', 'S', 'L'};
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kTypeOffset = 5;
inline constexpr std::size_t kCodeOffset = 6;

enum class DatagramType : std::uint8_t { Search = 1, Reply = 2, Command = 3, Answer = 4 };

inline constexpr std::size_t kRecordSize = 272;
inline constexpr std::size_t kReplySize = kHeaderSize + kRecordSize;

// A text field of the device record: where it starts and how wide it is.
struct RecordField {
    std::size_t offset;
    std::size_t width;
};

inline constexpr RecordField kKeyField{0, 33};
inline constexpr RecordField kNonceField{33, 16};
inline constexpr RecordField kSaltField{49, 16};
// The device's nonce lifetime in seconds, big-endian; 0: not given.
inline constexpr RecordField kLifetimeField{65, 4};
// Written by the library when the reply arrives: its steady-clock time in
// milliseconds, big-endian; 0: never stamped.
inline constexpr RecordField kStampField{69, 8};
inline constexpr RecordField kNameField{107, 41};
inline constexpr RecordField kHttpPortField{148, 16};
inline constexpr RecordField kIpField{164, 16};
inline constexpr RecordField kNetmaskField{180, 16};
inline constexpr RecordField kMacField{196, 18};
inline constexpr RecordField kGatewayField{214, 16};

// Every text field of a record, each of which must end inside its width.
inline constexpr RecordField kRecordTexts[] = {kKeyField,     kNameField, kHttpPortField, kIpField,
                                               kNetmaskField, kMacField,  kGatewayField};

// The part of a record that a network-parameters command carries: name to gateway.
inline constexpr std::size_t kNetworkDataOffset = kNameField.offset;
inline constexpr std::size_t kNetworkDataSize =
    kGatewayField.offset + kGatewayField.width - kNameField.offset;

inline constexpr std::size_t kTextBufferSize = 100;
inline constexpr std::size_t kHmacSize = 32;
inline constexpr std::size_t kDeviceKeySize = 32;

// Offsets inside a command datagram.
inline constexpr std::size_t kCommandKeyOffset = kHeaderSize;
inline constexpr std::size_t kCommandNonceOffset = kCommandKeyOffset + kKeyField.width;
inline constexpr std::size_t kCommandSequenceOffset = kCommandNonceOffset + kNonceField.width;
inline constexpr std::size_t kSequenceSize = 4;
inline constexpr std::size_t kCommandUserOffset = kCommandSequenceOffset + kSequenceSize;
inline constexpr std::size_t kCommandDataOffset = kCommandUserOffset + kTextBufferSize;
inline constexpr std::size_t kNetworkCommandSize =
    kCommandDataOffset + kNetworkDataSize + kHmacSize;
inline constexpr std::size_t kPortCommandSize = kCommandDataOffset + kTextBufferSize + kHmacSize;
inline constexpr std::size_t kMaxCommandSize = kNetworkCommandSize;

// Offsets inside an answer: key, nonce and sequence of the command it answers.
inline constexpr std::size_t kAnswerKeyOffset = kCommandKeyOffset;
inline constexpr std::size_t kAnswerNonceOffset = kCommandNonceOffset;
inline constexpr std::size_t kAnswerSequenceOffset = kCommandSequenceOffset;
inline constexpr std::size_t kAnswerStatusOffset = kCommandUserOffset;
inline constexpr std::size_t kAnswerHmacOffset = kAnswerStatusOffset + 3;
inline constexpr std::size_t kAnswerSize = kAnswerHmacOffset + kHmacSize;
inline constexpr std::uint8_t kLastStatus = 4; // malformed

static_assert(kNetworkDataSize == 123);
static_assert(kAnswerSize == 96);
static_assert(kNetworkCommandSize == 316);
static_assert(kPortCommandSize == 293);

// True when `bytes` holds a zero byte within `width`.
bool IsTerminated(const unsigned char *bytes, std::size_t width);

// HMAC-SHA-256 of `length` bytes under the kDeviceKeySize-byte device key
// into mac (kHmacSize bytes). False when the cryptographic provider fails.
bool Sign(const unsigned char *key, const unsigned char *bytes, std::size_t length,
          unsigned char *mac);

} // namespace searchlib
