// The dedicated family's batch address adapter (BatchReaddress.h): the
// configuration of the found record with the new IP, netmask and gateway and
// its other values unchanged, sent by the dedicated page on its
// configuration thread with the pre-filled user name and the stored default
// password, and verified by that page. Window thread only.
#pragma once

#include "BatchReaddress.h"

namespace hxws
{

bool ReaddressDevice(const AllDeviceItem &device, const NewAddress &address, ReaddressDone done);

} // namespace hxws
