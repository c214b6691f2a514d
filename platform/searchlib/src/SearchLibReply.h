// The check of every received datagram: only a well-formed reply reaches the
// callback. Pure; the fuzz target aims here.
#pragma once

#include <cstddef>

namespace searchlib
{

// Returns the reply's record (inside `datagram`) when the datagram is a reply
// of this protocol: exact length, magic, version, type, zero code and
// trailing header byte, and every text field of the record terminated inside
// its width. Null otherwise.
const unsigned char *CheckReply(const unsigned char *datagram, std::size_t length);

} // namespace searchlib
