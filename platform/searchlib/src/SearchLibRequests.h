// The datagrams this library sends: the search and the signed configuration
// command (layouts in SearchLibWire.h). Pure apart from the HMAC, which
// comes from Crypto.h.
#pragma once

#include "SearchLibWire.h"

#include <cstddef>
#include <cstdint>

namespace searchlib
{

// Writes the 8-byte search into out (kHeaderSize bytes) and returns its size.
std::size_t BuildSearch(unsigned char *out);

// What a command is made of, each pointer to the width the protocol gives it:
// the device's record (kRecordSize), user (kTextBufferSize), the device key
// derived from the password and the record's salt (kHmacSize), and the data:
// the whole record block for code 1, the port text buffer for code 2.
struct CommandParts {
    const unsigned char *device;
    const char *user;
    const unsigned char *key;
    int code;
    const unsigned char *data;
    std::uint32_t sequence;
};

// Writes the command into out (kMaxCommandSize bytes) and returns its size;
// 0 for an unknown code or when a text it carries lacks its terminator.
std::size_t BuildCommand(const CommandParts &parts, unsigned char *out);

} // namespace searchlib
