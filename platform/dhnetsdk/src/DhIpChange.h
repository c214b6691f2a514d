// The IP change, wholly on the caller's thread: sockets of its own, the
// signed change broadcast from each, and a wait for the device's answer.
// It never meets the receive thread, which may be waiting for the caller.
#pragma once

#include "DhDatagrams.h"

namespace dhnetsdk
{

// Sends the change and waits up to waitMs for its answer; returns the
// DH_ERROR_... code (DH_ERROR_NONE when the device confirmed it).
int ChangeDeviceIp(const ChangeParts &parts, int waitMs);

} // namespace dhnetsdk
