// The list page of each navigation index, as the program builds it: a
// family's own page once it exists, the plain page of app/ui before that.
#pragma once

#include "IListPage.h"

#include <memory>

std::unique_ptr<IListPage> CreateListPage(int index);
