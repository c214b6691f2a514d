// The smart devices' entry in the credential store: the password with which a settings change
// is signed, pre-filled in the settings dialog.
#pragma once

#include "CredentialStore.h"

namespace platform
{

// The entry's name in the store; stored entries are found by it, so it never changes.
inline constexpr char16_t kDefaultDevicePasswordKey[] = u"defaultDevicePassword";

inline QString DefaultDevicePassword()
{
    return ReadSecret(QString::fromUtf16(kDefaultDevicePasswordKey));
}

} // namespace platform
