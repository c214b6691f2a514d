#pragma once

#include "CEmptySidePage.h"

// The side page of the ONVIF item: empty.
class CPageOnvif final : public CEmptySidePage
{
};
