// The DH family's part of the change verification (ChangeVerification.h),
// without widgets: the values one search reply shows, and what counts as the
// outcome of an IP change. The device is recognised by its MAC, which the
// change keeps, so it is still recognised under its new IP. Unlike the other
// families the SDK reports what the device answered: a refusal (wrong login,
// unknown nonce, replay, malformed change) or a change that was never sent
// ends the watch at once as not applied; a confirmed change, or one whose
// answer did not come in time, is watched for at the next replies.
#pragma once

#include "ChangeVerification.h"
#include "dhnetsdk.h"

namespace dh
{

// One reply's record as the verification compares it.
DeviceAnswer AnswerValues(const DhDeviceInfo &record);

// DhSdkModifyDeviceIp(device, ..., &error, newIp): its result and error code.
ChangeCommand IpChange(const DhDeviceInfo &device, const char *newIp, int result, int error);

} // namespace dh
