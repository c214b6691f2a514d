// Search answers of MPEG4 devices, received on UDP port 9999:
//
//   IMAGIAREPLY,0,<mac>,<ip>:<http port>,<netmask>,<gateway>,<name>[,<anything>...]
//
// ANSI text without terminator or line end, at most 250 bytes. Fields are
// split the way strtok splits at ",": runs of commas count as one, so an empty
// field does not exist and later fields move one place forward. Each of the
// first eight fields keeps at most its first 20 bytes; the rest are ignored.
#pragma once

#include "ImagiaDeviceInfo.h"

#include <cstddef>
#include <optional>

namespace imagia
{

inline constexpr std::size_t kMaxAnswerBytes = 250;
inline constexpr std::size_t kSlotBytes = 20;
inline constexpr int kSlotCount = 8;

// The record of one search answer, or nothing when the datagram is not one
// (longer than 250 bytes, another tag, or an answer to another command).
// An address without ":" is kept whole with HTTP port 0.
std::optional<ImagiaDeviceInfo> DecodeAnswer(const char *data, std::size_t length);

} // namespace imagia
