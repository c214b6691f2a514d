// The program's composition: the table of the registrations of its pages and
// families, in navigation order. Entry i is navigation index i; the main
// window and the all-devices page read it. Window thread only.
#pragma once

#include "FamilyRegistration.h"

const FamilyRegistrations &ProgramFamilies();
