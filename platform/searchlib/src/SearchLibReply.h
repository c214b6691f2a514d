// The checks of every received datagram: only a well-formed reply reaches the
// callback, and only a well-formed answer to the command sent counts. Pure
// apart from the HMAC, which comes from Crypto.h; the fuzz target aims here.
#pragma once

#include "AnswerTally.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace searchlib
{

// Returns the reply's record (inside `datagram`) when the datagram is a reply
// of this protocol: exact length, magic, version, type, zero code and
// trailing header byte, and every text field of the record terminated inside
// its width. Null otherwise.
const unsigned char *CheckReply(const unsigned char *datagram, std::size_t length);

// Reads the datagram as the answer to `command` (as BuildCommand wrote it):
// exact length, sound header with the command's code, the command's key,
// nonce and sequence, a known status and zero padding. `verified` tells
// whether its HMAC matches the device key `key`. nullopt for anything else.
std::optional<devicekey::AnswerReading> CheckAnswer(const unsigned char *datagram,
                                                    std::size_t length,
                                                    const unsigned char *command,
                                                    const unsigned char *key);

// Writes the arrival time `nowMs` (steady clock, milliseconds) into the record.
void StampRecord(unsigned char *record, std::uint64_t nowMs);

// True when the record is older than the nonce lifetime its device gave, so
// that the device no longer knows its nonce. A record without a stamp or a
// lifetime is never stale by age.
bool RecordIsStale(const unsigned char *record, std::uint64_t nowMs);

} // namespace searchlib
