// The program's families as the headless tools see them: each family's
// description (its schema, its credentials and how its session is made), in
// the order of portico-scan's output. The window's table (ProgramFamilies.h)
// lists the same families with their pages. Window thread.
#pragma once

#include "Family.h"

const Families &ProgramFamilyDescriptions();
