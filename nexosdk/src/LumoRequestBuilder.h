#pragma once

#include "LumoDeviceRecord.h"
#include "LumoRequest.h"

#include <cstddef>
#include <cstdint>

namespace nexo
{

inline constexpr std::size_t kRequestCapacity = 1024;

// Builds the datagram of a Query, Update, Reboot, Restore or Default request
// into buffer and returns its length. Commands address current's mac with
// current's credentials; an Update carries every field as "current,desired".
// Returns 0 for Clear (nothing is sent) or when capacity is too small.
std::size_t BuildRequest(LumoRequest request, const LumoDeviceRecord &current,
                         const LumoDeviceRecord &desired, std::uint8_t *buffer,
                         std::size_t capacity);

} // namespace nexo
