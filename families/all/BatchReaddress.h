// How the batch address dialog changes one device's IP, netmask and gateway
// without a dialog of its family: each family registers its adapter under
// its family code, and the dialog looks the adapter up by the device's code,
// so that the merged view names no family. An
// adapter sends the same command its family's settings dialog sends for an
// address change, with the family's stored default credentials, and has its
// page verify the change as a change made in that dialog is verified.
// Window thread only.
#pragma once

#include "AllDeviceItem.h"
#include "ChangeVerification.h"

#include <QString>
#include <functional>

struct NewAddress {
    QString ip;
    QString netmask;
    QString gateway;
};

struct ReaddressResult {
    bool verified = false;
    // Why the change failed, in the user's words; empty when it was verified.
    QString reason;
};

// Called once per change on the window thread, possibly before the adapter
// returns.
using ReaddressDone = std::function<void(const ReaddressResult &result)>;

// A verified change, or the reason the verification gives for a failed one.
ReaddressResult ReaddressResultOf(ChangeOutcome outcome);

// Sends the change for the device (found in its family page by its MAC and
// IP) and returns true, or returns false and sends nothing when the page does
// not list the device at this moment (it is searching afresh, for example).
// Each family registers its own (FamilyRegistration::readdress).
using BatchReaddressFunction = bool (*)(const AllDeviceItem &device, const NewAddress &address,
                                        ReaddressDone done);
