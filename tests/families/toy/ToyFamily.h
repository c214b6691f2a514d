// The toy family: a family that the product knows nothing of, brought by its
// description alone, to show that every consumer of the registry serves it.
// Stem "toy", a family code of its own, three listed values (name, IP, MAC)
// and an HTTP port the list does not show, one credential, and a session
// that plays ToyDevices() (ListSession: no socket).
#pragma once

#include "Family.h"

#include <QString>
#include <vector>

inline const QString kToyFamilyCode = QStringLiteral("T7");
inline const QString kToyPasswordKey = QStringLiteral("toyDevicePassword");

// The two devices the toy session finds, in the order it finds them.
std::vector<DeviceRecord> ToyDevices();

Family ToyFamily();
