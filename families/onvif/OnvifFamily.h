// The ONVIF family's description: the "ONVIF设备" caption, the family code,
// the columns of the ONVIF list followed by the other values of its records
// (OnvifDeviceRecord.h), the ONVIF login of the passwords box, the
// same-device key (the MAC, else the endpoint address) and OnvifSession.
#pragma once

#include "Family.h"

Family OnvifFamily();
