// The MPEG4 family's part of the change verification (ChangeVerification.h),
// without widgets: the values one search answer shows, and what counts as the
// new values after each request of the settings dialog. The device is
// recognised by its MAC text, so a network change is still recognised under
// its new IP and a MAC change is watched under the new MAC. New values are
// compared as an answer would carry them: ANSI text cut at 20 bytes. The
// camera restarts after every request, so each is watched for the longer time.
#pragma once

#include "ChangeVerification.h"
#include "ImagiaDeviceInfo.h"

#include <QString>

namespace imagia
{

// One answer's record as the verification compares it.
DeviceAnswer AnswerValues(const ImagiaDeviceInfo &record);

// Command 1: the new IP, netmask and gateway.
ChangeCommand NetworkChange(const ImagiaDeviceInfo &device, const QString &ip,
                            const QString &netmask, const QString &gateway);
// Command 2: the device answers under `newMac`.
ChangeCommand MacChange(const ImagiaDeviceInfo &device, const QString &newMac);
// Command 3.
ChangeCommand NameChange(const ImagiaDeviceInfo &device, const QString &newName);
// Command 4.
ChangeCommand PortChange(const ImagiaDeviceInfo &device, int newPort);
// Command 6, sent to `mac` (the dialog's new-MAC box): the device comes back
// with its first values, whatever they are.
ChangeCommand FactoryReset(const ImagiaDeviceInfo &device, const QString &mac);

// A text as a search answer carries it back: in the ANSI code page, up to a
// comma (where the answer's fields split), at most 20 bytes.
QString AsAnswered(const QString &text);

} // namespace imagia
