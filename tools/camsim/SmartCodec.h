// The smart-device search protocol, as a device speaks it. Pure functions.
//
// A datagram is a run of items packed back to back, with no gap:
//   offset 0   4 bytes  "LUMO"
//   offset 4   4 bytes  item code, unsigned little-endian
//   offset 8   8 bytes  zero
//   offset 16  n bytes  text, n <= 255, then one line feed (no NUL)
//
// Requests (UDP port 43440) start with item 2 "01000014", then:
//   3 search, empty text
//   5 update "credentials,mac", then items 501..510, each "current,desired"
//   8 reboot, 10 restore, 12 default: "credentials,mac"
// where credentials is Base64 of "user:password".
// A description starts with item 2 "01000014" and item 4 (empty), then the
// field items 501 name, 502 ip, 503 http port, 504 rtsp port, 505 gateway,
// 506 netmask, 507 dns1, 508 dns2, 509 mac, 510 value, 511 type tag, 512 kind.
//
// camsim reads requests strictly (tag, zero bytes, exact item sequence, no
// trailing bytes), so that a sender's wire mistake is never papered over.
#pragma once

#include "SmartDeviceSettings.h"
#include "SmartRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace smart
{

constexpr std::uint16_t kPort = 43440;
constexpr std::size_t kItemHeaderSize = 16;
constexpr std::size_t kMaxTextLength = 255;
constexpr std::string_view kPreambleText = "01000014";

enum ItemCode : std::uint32_t {
    Preamble = 2,
    Search = 3,
    DeviceInfo = 4,
    Modify = 5,
    Reboot = 8,
    Restore = 10,
    Default = 12,
    Name = 501,
    Ip = 502,
    HttpPort = 503,
    RtspPort = 504,
    Gateway = 505,
    Netmask = 506,
    Dns1 = 507,
    Dns2 = 508,
    Mac = 509,
    Value510 = 510,
    TypeTag = 511,
    Kind = 512,
};

struct Item {
    std::uint32_t code = 0;
    std::string text;
};

// One item; a text longer than 255 bytes is cut to 255.
std::string EncodeItem(std::uint32_t code, std::string_view text);

// Every item of a datagram, or nullopt when any byte breaks the framing.
std::optional<std::vector<Item>> SplitItems(std::string_view datagram);

std::optional<SmartRequest> DecodeRequest(std::string_view datagram);

std::string EncodeDescription(const SmartDeviceSettings &device);

// Standard Base64 (RFC 4648, "=" fill); nullopt for anything else.
std::optional<std::string> DecodeBase64(std::string_view text);

// The desired half of an update item's "current,desired": the text after
// the device's current value and a comma when the text starts so (a value may
// hold commas), else the text after the first comma.
std::optional<std::string> DesiredPart(std::string_view text, std::string_view current);

// The settings an update asks for: every field 501 to 510 present, ports
// decimal 0..65535, value510 signed decimal; nullopt when any is not so.
std::optional<SmartDeviceSettings> ApplyUpdate(const SmartDeviceSettings &device,
                                               const SmartRequest &update);

} // namespace smart
