// The dedicated page's store of the devices found since the last search:
// repeated replies recognised by key, the rest kept in text order of ip.
// Window thread only.
#pragma once

#include "HxwsDeviceInfo.h"

#include <vector>

// Stores a copy of `record` in `foundDevices` unless it repeats a stored one.
// When records are stored, a record whose key has no terminator within its
// 33 bytes is dropped, and so is one whose key (n bytes) equals the first n
// bytes of a stored record's key: a stored key that begins with the new one
// matches, and an empty key matches any. A stored copy goes before the first
// record whose ip text is greater (bytes compared unsigned, a prefix being
// smaller), so records with equal ip keep their arrival order. True when
// stored.
bool InsertDevice(std::vector<HxwsDeviceInfo> *foundDevices, const HxwsDeviceInfo &record);
