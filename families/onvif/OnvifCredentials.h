// The login of one ONVIF device: entered for it in the settings dialog, or
// the "默认密码" entry of the credential store. Kept in memory only.
#pragma once

#include <QString>

// The user name an empty entry stands for: the one the cameras are delivered with.
inline constexpr char16_t kOnvifDefaultUser[] = u"admin";

namespace platform
{

// The names of the credential store's entries with which ONVIF cameras are read and changed
// unless a login was entered for a camera; stored entries are found by them, so they never
// change.
inline constexpr char16_t kOnvifDeviceUserKey[] = u"onvifDeviceUser";
inline constexpr char16_t kOnvifDevicePasswordKey[] = u"onvifDevicePassword";

} // namespace platform

struct OnvifCredentials {
    QString user;
    QString password;

    friend bool operator==(const OnvifCredentials &, const OnvifCredentials &) = default;
};
