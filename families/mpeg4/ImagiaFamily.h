// The MPEG4 family's description: its names, columns, same-device rule and
// session. It logs in with no credential of the passwords box.
#pragma once

#include "Family.h"

Family ImagiaFamily();
