// The registry portico-scan searches: the families in the order of their
// output, each with its schema and its session.
#pragma once

#include "Family.h"

const Families &ScanFamilies();
