// The MPEG4 family's batch address adapter (BatchReaddress.h): request 1 with
// the new IP, netmask and gateway, broadcast as the settings dialog sends it,
// as user "admin" with the device's factory password, and verified by the
// MPEG4 page. Window thread only.
#pragma once

#include "BatchReaddress.h"

namespace imagia
{

bool ReaddressDevice(const AllDeviceItem &device, const NewAddress &address, ReaddressDone done);

} // namespace imagia
