// The user name and password with which dhnetsdk signs an IP change. They
// live in the system's credential store (never in config.ini) and are handed
// to the SDK just before a change, so that a changed entry takes effect at
// once. Window thread.
#pragma once

#include "DhCredentials.h"

namespace dhlogin
{

// Names of the entries in the credential store.
inline constexpr const auto &kUserKey = platform::kDhDeviceUserKey;
inline constexpr const auto &kPasswordKey = platform::kDhDevicePasswordKey;

// Reads both entries and gives them to the SDK; an absent user name reads as
// "admin", the name DH devices are delivered with. An absent password leaves
// the SDK without one, so that it refuses to send the change. False when the
// SDK refused the texts (too long for its buffers).
bool HandLoginToSdk();

} // namespace dhlogin
