// The datagrams this SDK sends and the checks of those it receives (layouts
// in DhWire.h). Pure apart from the HMAC, which comes from libcrypto; the
// fuzz target and the tables of tests aim here.
#pragma once

#include "DhWire.h"
#include "dhnetsdk.h"

#include <cstddef>
#include <cstdint>

namespace dhnetsdk
{

// True when `bytes` holds a zero byte within `width`.
bool IsTerminated(const char *bytes, std::size_t width);

// Writes the 8-byte search into out (kHeaderSize bytes) and returns its size.
std::size_t BuildSearch(unsigned char *out);

// Checks a received datagram: exact reply length, magic, version, type, zero
// header tail, and every text field terminated inside its width. Only then
// fills *record (zeroed first, the nonce in the SDK's bytes) and returns true.
bool DecodeReply(const unsigned char *datagram, std::size_t length, DhDeviceInfo *record);

// What an IP change is made of. Every text must end inside its field: mac
// (kMacWidth), user and password (DH_LOGIN_TEXT_SIZE), newIp (kAddressWidth).
struct ChangeParts {
    const DhDeviceInfo *device;
    const char *user;
    const char *password;
    const char *newIp;
    std::uint32_t sequence;
};

// Writes the signed IP change into out (kChangeSize bytes) and returns its
// size; 0 when a text is unterminated or too long for its field.
std::size_t BuildChange(const ChangeParts &parts, unsigned char *out);

// How a received datagram answers the IP change `change` (as BuildChange
// wrote it).
enum class AnswerVerdict {
    NotAnAnswer, // malformed, or for another device, nonce or sequence: keep waiting
    Applied,     // status 0 with an HMAC that matches the password
    WrongLogin,
    StaleRecord,
    Refused, // replayed or malformed
};
// A success whose HMAC does not match is no answer: anyone on the segment can
// send one, so the wait for the device's own answer goes on.

AnswerVerdict CheckAnswer(const unsigned char *datagram, std::size_t length,
                          const unsigned char *change, const char *password);

} // namespace dhnetsdk
