// Beside the exported interface, for programs built with the library's code
// linked in (the headless scanner): the adapter on which a record arrived.
// Not exported by the shared library, whose interface stays the Nexo*
// functions of NexoSdk.h.
#pragma once

#include "NexoSdk.h"

namespace nexo
{

// The local adapter address on which the record of slot `index` arrived: the
// IPv4 address (host byte order, a.b.c.d as a<<24 | b<<16 | c<<8 | d) that the
// service thread's socket for that adapter is bound to. 0 for a null handle, a
// slot not in use, an index outside 0..511, or a record that no socket
// received. Any thread.
uint32_t DeviceAdapter(NexoObject *object, int32_t index);

} // namespace nexo
