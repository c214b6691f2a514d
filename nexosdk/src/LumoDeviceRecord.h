#pragma once

#include "NexoSdk.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The device record crosses the library boundary by pointer, so its layout is
// fixed byte for byte.
static_assert(sizeof(LumoDeviceRecord) == NEXO_RECORD_SIZE);
static_assert(offsetof(LumoDeviceRecord, size) == 0);
static_assert(offsetof(LumoDeviceRecord, typeTag) == 4);
static_assert(offsetof(LumoDeviceRecord, name) == 36);
static_assert(offsetof(LumoDeviceRecord, ip) == 68);
static_assert(offsetof(LumoDeviceRecord, httpPort) == 88);
static_assert(offsetof(LumoDeviceRecord, rtspPort) == 90);
static_assert(offsetof(LumoDeviceRecord, gateway) == 92);
static_assert(offsetof(LumoDeviceRecord, netmask) == 112);
static_assert(offsetof(LumoDeviceRecord, dns1) == 132);
static_assert(offsetof(LumoDeviceRecord, dns2) == 152);
static_assert(offsetof(LumoDeviceRecord, mac) == 172);
static_assert(offsetof(LumoDeviceRecord, value510) == 192);
static_assert(offsetof(LumoDeviceRecord, kind) == 196);
static_assert(offsetof(LumoDeviceRecord, user) == 200);
static_assert(offsetof(LumoDeviceRecord, password) == 232);
static_assert(offsetof(LumoDeviceRecord, inUse) == 264);

namespace nexo
{

inline constexpr std::uint32_t kRecordSize = NEXO_RECORD_SIZE;
inline constexpr std::int32_t kDefaultKind = 1;

// A record of zero bytes with its size stamp.
inline LumoDeviceRecord StampedRecord()
{
    LumoDeviceRecord record;
    std::memset(&record, 0, sizeof record);
    record.size = kRecordSize;
    return record;
}

inline bool HasStandardSize(const LumoDeviceRecord *record)
{
    return record && record->size == kRecordSize;
}

// Length of a field's text: up to its first NUL, or the whole field.
template <std::size_t Width> std::size_t FieldLength(const char (&field)[Width])
{
    const void *nul = std::memchr(field, '\0', Width);
    return nul ? static_cast<std::size_t>(static_cast<const char *>(nul) - field) : Width;
}

// Copies NUL-terminated text into a field, NUL-padded; text as long as the
// field or longer fills it without a terminator.
template <std::size_t Width> void SetField(char (&field)[Width], const char *text)
{
    std::size_t length = 0;
    while (length < Width && text[length] != '\0')
        ++length;
    std::memcpy(field, text, length);
    std::memset(field + length, 0, Width - length);
}

template <std::size_t Width> bool SameField(const char (&left)[Width], const char (&right)[Width])
{
    return std::strncmp(left, right, Width) == 0;
}

} // namespace nexo
