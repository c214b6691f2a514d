// The device a configuration command is for and the credentials sent with
// it: the second argument of the library's configure call.
#pragma once

#include "HxwsDeviceInfo.h"

#include <cstddef>

// The size of the user, password and HTTP port buffers of a command.
inline constexpr std::size_t kHxwsTextBufferSize = 100;

struct HxwsCommandTarget {
    const HxwsDeviceInfo *device; // the stored record, as the device's reply delivered it
    const char *user;             // kHxwsTextBufferSize bytes, zero-filled
    const char *password;         // kHxwsTextBufferSize bytes, zero-filled
};
