// The dedicated family's feed into the all-devices list.
#pragma once

#include "AllDeviceItem.h"
#include "AllDeviceList.h"
#include "HxwsDeviceInfo.h"

// The all-devices item of a record: texts converted from the ANSI code page,
// httpPort the number its decimal text reads as (atoi: 0 without digits),
// family code "10".
AllDeviceItem ToAllDeviceItem(const HxwsDeviceInfo &record);

// Adds the record's item unless an item of any family has the same mac and ip.
// True when it was added. Takes the list's lock; any thread.
bool AddAllDeviceItem(AllDeviceList *allDevices, const HxwsDeviceInfo &record);
