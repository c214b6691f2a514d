// The dedicated device record that arrives with every reply, 272 bytes. Texts
// are single-byte ANSI text padded with zero bytes; a text as wide as its
// field may lack its terminator, so every read stops at the field's end. The
// bytes the program does not read (among them the reply's nonce, which a
// command for this device must carry back) are kept unchanged whenever a
// record is copied.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

struct HxwsDeviceInfo {
    char deviceKey[33]; // identity, at most 32 bytes; recognises repeated replies
    char unread1[74];
    char name[41];
    char httpPort[16]; // decimal text
    char ip[16];
    char netmask[16];
    char mac[18];
    char gateway[16];
    char unread2[42];
};

static_assert(sizeof(HxwsDeviceInfo) == 272);
static_assert(offsetof(HxwsDeviceInfo, deviceKey) == 0);
static_assert(offsetof(HxwsDeviceInfo, unread1) == 33);
static_assert(offsetof(HxwsDeviceInfo, name) == 107);
static_assert(offsetof(HxwsDeviceInfo, httpPort) == 148);
static_assert(offsetof(HxwsDeviceInfo, ip) == 164);
static_assert(offsetof(HxwsDeviceInfo, netmask) == 180);
static_assert(offsetof(HxwsDeviceInfo, mac) == 196);
static_assert(offsetof(HxwsDeviceInfo, gateway) == 214);
static_assert(offsetof(HxwsDeviceInfo, unread2) == 230);

// The text of a record field: up to its first zero byte, never past its width.
template <std::size_t Width> std::string_view HxwsFieldText(const char (&field)[Width])
{
    const void *end = std::memchr(field, 0, Width);
    const std::size_t length = end ? static_cast<const char *>(end) - field : Width;
    return {field, length};
}
