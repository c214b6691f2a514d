// How a family's list page puts a device its session reports into the merged
// list: the item made from the record's values, added by the family's
// same-device rule. Any thread that holds the record; the list takes its own
// lock.
#pragma once

#include "AllDeviceItem.h"
#include "Family.h"

// The merged list's item of a record: its name, MAC, IP, netmask, gateway,
// HTTP port and family code, as the record's values show them.
AllDeviceItem AllDeviceItemOf(const DeviceRecord &record);

// Adds the record's item to the running main window's merged list by the
// family's rule. True when it was appended; false when it was listed already
// or no merged list exists.
bool FeedAllDevices(const Family &family, const DeviceRecord &record);
