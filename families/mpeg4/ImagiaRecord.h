// An MPEG4 answer as a device record of its family: the values in the order
// of the family's columns, the MAC as identity, and the answer itself as the
// family's own record.
#pragma once

#include "DeviceRecord.h"
#include "ImagiaDeviceInfo.h"

DeviceRecord ImagiaDeviceRecord(const ImagiaDeviceInfo &device, const RecordAdapter &adapter = {});
