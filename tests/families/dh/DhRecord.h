// DhDeviceInfo records for the DH page and dialog tests.
#pragma once

#include "dhnetsdk.h"

#include <cstdio>

// Each text is cut to fit its field and always ends in a NUL, and fields not set here stay zero.
// Netmask and gateway are the same for all records; the port defaults to 80.
inline DhDeviceInfo DhRecord(const char *mac, const char *ip, const char *name,
                             unsigned short httpPort = 80)
{
    DhDeviceInfo record{};
    std::snprintf(record.mac, sizeof record.mac, "%s", mac);
    std::snprintf(record.ip, sizeof record.ip, "%s", ip);
    std::snprintf(record.name, sizeof record.name, "%s", name);
    std::snprintf(record.netmask, sizeof record.netmask, "%s", "255.255.255.0");
    std::snprintf(record.gateway, sizeof record.gateway, "%s", "10.77.1.254");
    record.httpPort = httpPort;
    return record;
}
