// The MPEG4 query protocol, as a device speaks it. Pure functions.
//
// Requests arrive on UDP port 10000 (mostly broadcast), as text without
// terminator or line end, at most 255 bytes:
//   IMAGIAQUERY,0                                              search
//   IMAGIAQUERY,1,<mac>,<ip>,<netmask>,<gateway>,<user>,<pw>    change network
//   IMAGIAQUERY,2,<mac>,<new mac>,<user>,<pw>                  change MAC
//   IMAGIAQUERY,3,<mac>,<new name>,<user>,<pw>                 change name
//   IMAGIAQUERY,4,<mac>,<port>,<user>,<pw>                     change HTTP port
//   IMAGIAQUERY,6,<mac>,<user>,<pw>                            factory settings
// <pw> is the password XORed with the 8-byte password key, cut at the first
// zero byte that produces; being last it may hold commas. The fields before
// it are split at commas, so a new name with a comma shifts the user name.
//
// A search answer goes to UDP port 9999 of the searcher:
//   IMAGIAREPLY,0,<mac>,<ip>:<http port>,<netmask>,<gateway>,<name>,<extra>
//
// camsim reads requests strictly (exact tag and command number, the number of
// fields the command has, dotted-decimal addresses, a decimal port, no zero
// byte), so that a sender's wire mistake is never papered over.
#pragma once

#include "Mpeg4DeviceSettings.h"
#include "Mpeg4Request.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mpeg4
{

constexpr std::uint16_t kQueryPort = 10000;
constexpr std::uint16_t kAnswerPort = 9999;
constexpr std::size_t kMaxRequestBytes = 255;
constexpr std::size_t kMaxFieldBytes = 100;
// Field 7 of every answer: read and ignored by searchers.
constexpr std::string_view kAnswerExtra = "camsim";

std::optional<Mpeg4Request> DecodeRequest(std::string_view datagram);

std::string EncodeAnswer(const Mpeg4DeviceSettings &device, std::string_view extra = kAnswerExtra);

// The password: every byte XORed with the key byte at its place.
std::string Unscramble(std::string_view scrambled);

// "XX-XX-XX-XX-XX-XX" in hex of either case.
bool IsMacText(std::string_view text);

} // namespace mpeg4
