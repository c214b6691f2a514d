#pragma once

#include "LumoDeviceRecord.h"

#include <cstddef>
#include <cstdint>

namespace nexo
{

// Decodes one received datagram. When it is a device description (its second
// item has code DeviceInfo or DeviceInfoAlt), fills *record (size stamp 268,
// kind 1 unless the reply sets it, inUse 1) from the field items up to the
// first item that cannot be read, and returns true. Any content and length is
// safe; nothing is read outside data[0, length).
bool DecodeReply(const std::uint8_t *data, std::size_t length, LumoDeviceRecord *record);

} // namespace nexo
