// The datagrams this SDK sends and the checks of those it receives (layouts
// in DhWire.h). Pure apart from the HMAC, which comes from Crypto.h; the
// fuzz target and the tables of tests aim here.
#pragma once

#include "AnswerTally.h"
#include "DhWire.h"
#include "dhnetsdk.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace dhnetsdk
{

// True when `bytes` holds a zero byte within `width`.
bool IsTerminated(const char *bytes, std::size_t width);

// Writes the 8-byte search into out (kHeaderSize bytes) and returns its size.
std::size_t BuildSearch(unsigned char *out);

// Checks a received datagram: exact reply length, magic, version, type, zero
// header tail, and every text field terminated inside its width. Only then
// fills *record (zeroed first; nonce, salt and lifetime in the SDK's bytes)
// and returns true.
bool DecodeReply(const unsigned char *datagram, std::size_t length, DhDeviceInfo *record);

// Writes the arrival time `nowMs` (steady clock, milliseconds) into the record.
void StampRecord(DhDeviceInfo *record, std::uint64_t nowMs);

// True when the record is older than the nonce lifetime its device gave, so
// that the device no longer knows its nonce. A record without a stamp or a
// lifetime is never stale by age.
bool RecordIsStale(const DhDeviceInfo &record, std::uint64_t nowMs);

// The salt of the record's device (kRecordSalt.width bytes inside it).
const unsigned char *RecordSalt(const DhDeviceInfo &record);

// What an IP change is made of. Every text must end inside its field: mac
// (kMacWidth), user (DH_LOGIN_TEXT_SIZE), newIp (kAddressWidth). The key is
// the device key (kDeviceKeySize bytes).
struct ChangeParts {
    const DhDeviceInfo *device;
    const char *user;
    const unsigned char *key;
    const char *newIp;
    std::uint32_t sequence;
};

// Writes the signed IP change into out (kChangeSize bytes) and returns its
// size; 0 when a text is unterminated or too long for its field.
std::size_t BuildChange(const ChangeParts &parts, unsigned char *out);

// Reads the datagram as the answer to the IP change `change` (as BuildChange
// wrote it): exact length, sound header, the change's MAC, nonce and
// sequence, a known status and a zero after it. `verified` tells whether its
// HMAC matches the device key `key`. nullopt for anything else.
std::optional<devicekey::AnswerReading> CheckAnswer(const unsigned char *datagram,
                                                    std::size_t length, const unsigned char *change,
                                                    const unsigned char *key);

} // namespace dhnetsdk
