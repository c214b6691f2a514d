// The record form of a dedicated reply (DeviceRecord.h): its texts converted
// from the ANSI code page under the schema's keys, its MAC as its identity,
// and the reply itself as the family's own record. Any thread.
#pragma once

#include "DeviceRecord.h"
#include "HxwsDeviceInfo.h"

// The port keeps the text the device sent; its number is what that text
// starts with (atoi: 0 without digits), as the merged list reads it.
DeviceRecord HxwsDeviceRecord(const HxwsDeviceInfo &device, const RecordAdapter &adapter = {});
