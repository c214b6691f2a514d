#pragma once

#include "CEmptySidePage.h"

// The side page of the DH item: empty.
class CPageDh final : public CEmptySidePage
{
};
