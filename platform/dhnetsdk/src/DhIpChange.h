// The IP change, wholly on the caller's thread: sockets of its own, the
// signed change broadcast from each, and a wait for the device's answer.
// It never meets the receive thread, which may be waiting for the caller.
//
// A record whose nonce the device no longer knows (too old for its nonce
// lifetime, answered "unknown nonce", or answered with a refusal the device
// key cannot check, as after the device's reset) is refreshed once: the
// device is searched again from the same sockets and the change sent again
// with the fresh record.
#pragma once

#include "DhDatagrams.h"

#include <cstdint>

namespace dhnetsdk
{

// The change as DhSdkModifyDeviceIp received it, with the SDK's login.
struct ChangeRequest {
    const DhDeviceInfo *device;
    const char *user;
    const char *password;
    const char *newIp;
    std::uint32_t (*nextSequence)(); // the SDK's change counter
};

// Sends the change and waits up to waitMs in all for its answer, re-search
// and second sending included; returns the DH_ERROR_... code (DH_ERROR_NONE
// when the device confirmed it).
int ChangeDeviceIp(const ChangeRequest &request, int waitMs);

} // namespace dhnetsdk
