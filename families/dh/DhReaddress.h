// The DH family's batch address adapter (BatchReaddress.h): the SDK's IP
// change of the found device, signed with the stored login, as the settings
// dialog makes it, and verified by the DH page. The SDK changes the IP only:
// the device keeps its netmask and gateway. Window thread only; the change
// waits for the device's answer as the dialog's does.
#pragma once

#include "BatchReaddress.h"

namespace dh
{

bool ReaddressDevice(const AllDeviceItem &device, const NewAddress &address, ReaddressDone done);

} // namespace dh
