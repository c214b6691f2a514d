// Readers of option values that every family module of camsim shares: texts
// of bounded length, parsed values, MAC prefixes of three bytes, and the
// address range of a family's devices.
#pragma once

#include "OptionCursor.h"

#include <cstdint>
#include <optional>
#include <string>

enum class OptionTaken { NotMine, Taken, Failed };

// Printable bytes only (no control character).
bool PlainText(const std::string &text);

// The option's value as a text of minLength to maxLength printable bytes.
bool TakeText(const std::string &name, OptionCursor &cursor, std::size_t minLength,
              std::size_t maxLength, std::string *out, std::string *error);

// The option's value as `parse` reads it; `what` names the expected form.
template <typename Parse>
bool TakeParsed(const std::string &name, OptionCursor &cursor, const char *what, Parse parse,
                std::uint32_t *out, std::string *error)
{
    const auto value = cursor.Value(error);
    if (!value)
        return false;
    const auto parsed = parse(*value);
    if (!parsed) {
        *error = name + " takes " + what + ", not \"" + *value + "\"";
        return false;
    }
    *out = *parsed;
    return true;
}

// "XX<s>XX<s>XX" in hex of either case, <s> the separator; the first byte in
// the highest place.
std::optional<std::uint32_t> ParseMacPrefix(const std::string &text, char separator);

// The prefix's three bytes and the low three bytes of `index`, upper-case
// hex joined by `separator`.
std::string FormatMac(std::uint32_t prefix, std::uint32_t index, char separator);

// The devices of a family take host numbers 1 to 253 of one /24 after the
// other, counted from the first device's address: 0 and 255 are the network
// and broadcast addresses of a /24, and 254 is the gateway every device
// reports, so no device takes them. With a first host of d, devices 0 to
// 253 - d are first-ip + i; the next one is host 1 of the next /24.
// Each family's default first IP lies in a /16 of its own (smart 10.81,
// MPEG4 10.82, dedicated 10.83, DH 10.84), which holds its largest count, so
// that no two families share an address at any count.
constexpr std::uint32_t kFirstDeviceHost = 1;
constexpr std::uint32_t kLastDeviceHost = 253;
constexpr std::uint32_t kGatewayHost = 254;

// The option's value as an address A.B.C.D whose D is 1 to 253.
bool TakeFirstIp(const std::string &name, OptionCursor &cursor, std::uint32_t *out,
                 std::string *error);

// Whether `count` devices from `firstIp` stay at or below 255.255.255.253;
// else the reason, naming the option, in `error`.
bool DeviceRangeFits(const std::string &name, std::uint32_t firstIp, std::uint32_t count,
                     std::string *error);

// The address of device `index`, for a range that DeviceRangeFits accepted.
std::uint32_t DeviceAddress(std::uint32_t firstIp, std::uint32_t index);

// a.b.c.254 of the device's own /24: its gateway (and, for the smart
// devices, its DNS server).
std::uint32_t GatewayOf(std::uint32_t deviceIp);
