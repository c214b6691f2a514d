// Where the families find the all-devices list of the running main window.
// The all-devices page publishes its list while it exists; a feeder takes a
// shared reference for the length of one add, so that a feeder on another
// thread (the DH SDK's callback) never adds to a list that is being freed,
// whatever the order in which the pages are destroyed.
#pragma once

#include "AllDeviceList.h"

#include <memory>

// The published list, or null when no all-devices page exists. Any thread.
std::shared_ptr<AllDeviceList> MainAllDevices();

// Called by the all-devices page when it is constructed (with its list) and
// destroyed (with null). Window thread.
void PublishMainAllDevices(std::weak_ptr<AllDeviceList> list);
