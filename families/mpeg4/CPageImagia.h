#pragma once

#include "CEmptySidePage.h"

// The side page of the MPEG4 item: empty.
class CPageImagia final : public CEmptySidePage
{
};
