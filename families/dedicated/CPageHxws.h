#pragma once

#include "CEmptySidePage.h"

// The side page of the dedicated item: empty.
class CPageHxws final : public CEmptySidePage
{
};
