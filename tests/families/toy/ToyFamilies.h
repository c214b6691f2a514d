// The program's table with the toy family beside the program's families, its
// page built from its schema (SchemaPageRegistration) with a batch address
// adapter that only records what it is asked. The all-devices entry reads
// this table. Window thread only.
#pragma once

#include "FamilyRegistration.h"

#include <QString>
#include <utility>
#include <vector>

const FamilyRegistrations &ToyFamilies();

// What the toy family's batch adapter was asked: each device's MAC and new IP, in order.
std::vector<std::pair<QString, QString>> &ToyReaddressed();
