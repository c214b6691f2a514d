// The dedicated family's part of the change verification
// (ChangeVerification.h), without widgets: the values one reply shows, and
// what counts as the new values after a configuration. The device is
// recognised by its key, which no command changes, so a change of its IP or
// MAC does not lose it. The new values are those of the two commands as
// SendHxwsConfiguration builds them (texts bounded by their fields), which the
// device reports back as it took them.
#pragma once

#include "ChangeVerification.h"
#include "HxwsConfiguration.h"
#include "HxwsDeviceInfo.h"

namespace hxws
{

// The identity a reply's record is watched under: its key.
QString Identity(const HxwsDeviceInfo &record);
// One reply's record as the verification compares it.
DeviceAnswer AnswerValues(const HxwsDeviceInfo &record);

// Codes 1 and 2 for `device` with the dialog's accepted values, and what the
// library reported of them: a refusal is not applied, whatever follows.
ChangeCommand
ConfigurationChange(const HxwsDeviceInfo &device, const HxwsConfigurationValues &values,
                    HxwsConfigurationOutcome outcome = HxwsConfigurationOutcome::Sent);

} // namespace hxws
