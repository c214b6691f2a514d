// How the merged list tells that a device one family reports is a device it
// already lists, by that family's rule. A family's rule is a set of tests;
// the device is already listed when one of them holds against an item that
// any family put in the list (kFamilyKey: an item of the same family).
// Families differ because their answers identify a device differently: a
// MAC alone, a MAC with the address it answered from, or a key of the
// family's own (a discovery endpoint) for a device whose MAC is not yet known.
#pragma once

#include <QString>
#include <vector>

enum class SameDeviceTest {
    kMac,           // the same MAC text
    kMacWhenKnown,  // the same MAC text, for a device that reports one
    kIp,            // the same IP
    kMacAndIp,      // the same MAC and IP
    kMacAndAddress, // the same MAC, and "ip:httpPort" equal to the device's address text
    kFamilyKey,     // the same key of the family's own
};

using SameDeviceRule = std::vector<SameDeviceTest>;

// What a device brings to its family's tests besides its item's fields.
struct SameDeviceKeys {
    // kMacAndAddress: the address text as the device reports it; empty
    // stands for "ip:httpPort" of the item.
    QString address;
    // kFamilyKey: the family's own key.
    QString familyKey;
};
