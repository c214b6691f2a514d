// The configure operation of the all-devices page, one per family: finds the
// device in the family page's foundDevices, taking the first record that
// matches, and runs that family's settings dialog with it modally. A family
// whose page is missing, or whose foundDevices holds no matching record,
// opens nothing. Every change the dialog sends is verified by the family's
// page, which hears the device's answers, and its outcome shown on
// `changeStatus`, the all-devices page's own status line. Window thread only;
// called with no lock held.
#pragma once

#include "AllDeviceItem.h"

class QLabel;
class QWidget;

// True when a settings dialog ran for the device.
using FamilyConfigureFunction = bool (*)(const AllDeviceItem &device, QWidget *owner,
                                         QLabel *changeStatus);

// The configure operation of the family with that code, or null for a code
// of no family built into the program.
FamilyConfigureFunction FamilyConfigureFor(const QString &familyCode);

bool ConfigureMpeg4Device(const AllDeviceItem &device, QWidget *owner, QLabel *changeStatus);
bool ConfigureDedicatedDevice(const AllDeviceItem &device, QWidget *owner, QLabel *changeStatus);
bool ConfigureSmartDevice(const AllDeviceItem &device, QWidget *owner, QLabel *changeStatus);
bool ConfigureDhDevice(const AllDeviceItem &device, QWidget *owner, QLabel *changeStatus);
