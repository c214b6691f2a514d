// The smart family's part of the change verification (ChangeVerification.h),
// without widgets: the values one record of the library's table shows, and
// what counts as the outcome of each command of the settings dialog. The
// device is recognised by its MAC text, the key of the library's table, so an
// IP change is still recognised and a MAC change is watched under the new MAC.
// An update's new values are the desired record's own fields, which the device
// reports back as they were sent.
#pragma once

#include "ChangeVerification.h"
#include "NexoSdk.h"

namespace fuho
{

// One record of the library's table as the verification compares it.
DeviceAnswer AnswerValues(const LumoDeviceRecord &record);

// NexoUpdateDevice(current, desired): every field of `desired`.
ChangeCommand UpdateChange(const LumoDeviceRecord &current, const LumoDeviceRecord &desired);
// NexoRebootDevice: the device goes away and answers again.
ChangeCommand RebootChange(const LumoDeviceRecord &current);
// NexoDefaultDevice: the device comes back with its first values.
ChangeCommand DefaultChange(const LumoDeviceRecord &current);

} // namespace fuho
