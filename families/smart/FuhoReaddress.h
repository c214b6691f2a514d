// The smart family's batch address adapter (BatchReaddress.h): the library's
// update of the found record with the new IP, netmask and gateway, as the
// settings dialog hands it over, with its pre-filled user name and the
// stored default password, and verified by the smart page. Window thread
// only.
#pragma once

#include "BatchReaddress.h"

namespace fuho
{

bool ReaddressDevice(const AllDeviceItem &device, const NewAddress &address, ReaddressDone done);

} // namespace fuho
