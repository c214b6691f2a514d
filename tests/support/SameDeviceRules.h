// The merged list's same-device rules of the program's families, for tests
// that feed the list as those families' pages do.
#pragma once

#include "SameDevice.h"

namespace same_device
{
inline const SameDeviceRule kMpeg4{SameDeviceTest::kMacAndAddress};
inline const SameDeviceRule kSmart{SameDeviceTest::kMac, SameDeviceTest::kIp};
inline const SameDeviceRule kDedicated{SameDeviceTest::kMacAndIp};
inline const SameDeviceRule kDh{SameDeviceTest::kMac};
inline const SameDeviceRule kOnvif{SameDeviceTest::kMacWhenKnown, SameDeviceTest::kFamilyKey};
} // namespace same_device
