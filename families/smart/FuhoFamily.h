// The smart family's description: its names, columns, credentials,
// same-device rule and session.
#pragma once

#include "Family.h"

Family FuhoFamily();
