// The all-devices entry of the program's table: navigation index 0, its side
// page that sets the collection time, and its list page, which reads
// `families` for the families it refreshes and configures.
#pragma once

#include "FamilyRegistration.h"

FamilyRegistration AllDevicesRegistration(FamilyTable families);
