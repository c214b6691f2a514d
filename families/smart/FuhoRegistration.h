// The smart family's registration: its navigation entry with its side and
// list pages, its family code in the all-devices list, its configure
// operation for a row of that code, and what the all-devices refresh does
// with its page.
#pragma once

#include "FamilyRegistration.h"

FamilyRegistration FuhoRegistration();
