// The registration of a family that brings only its description: its
// navigation item with the family's caption and the neutral family picture,
// an empty side page, its list page built from its schema (CFamilyListPage),
// its credential fields for the passwords box and its family code for the
// merged list; a refresh searches it again. Window thread only.
#pragma once

#include "FamilyRegistration.h"

// `configure` and `readdress` may be null: the page's configure then opens
// nothing and neither it nor the merged list changes the family's addresses.
FamilyRegistration SchemaPageRegistration(Family family,
                                          FamilyConfigureFunction configure = nullptr,
                                          BatchReaddressFunction readdress = nullptr);
