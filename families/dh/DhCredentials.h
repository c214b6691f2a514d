// The DH devices' entries in the credential store: the user name and password with which the
// devices' SDK signs an IP change.
#pragma once

namespace platform
{

// The entries' names in the store; stored entries are found by them, so they never change.
inline constexpr char16_t kDhDeviceUserKey[] = u"dhDeviceUser";
inline constexpr char16_t kDhDevicePasswordKey[] = u"dhDevicePassword";

} // namespace platform
