#pragma once

#include "CEmptySidePage.h"

// The side page of the smart item: empty.
class CPageFuho final : public CEmptySidePage
{
};
