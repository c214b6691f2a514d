// Readers of option values that every family module of camsim shares: texts
// of bounded length, parsed values, and MAC prefixes of three bytes.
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
