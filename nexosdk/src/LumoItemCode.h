/*
 * Numbers that tell the items of a search datagram apart: 2 to 12 mark the preamble, commands and
 * device descriptions, 501 to 512 single fields.
 */
#pragma once

#include <cstdint>

namespace nexo
{

// Item codes of the search protocol.
enum class LumoItemCode : std::uint32_t {
    Preamble = 2,
    Search = 3,
    DeviceInfo = 4,
    Modify = 5,
    DeviceInfoAlt = 7,
    Reboot = 8,
    Restore = 10,
    Default = 12,
    Name = 501,
    Ip = 502,
    HttpPort = 503,
    RtspPort = 504,
    Gateway = 505,
    Netmask = 506,
    Dns1 = 507,
    Dns2 = 508,
    Mac = 509,
    Value510 = 510,
    TypeTag = 511,
    Kind = 512,
};

} // namespace nexo
