// One configuration command, wholly on the caller's thread: signed with the
// device key, sent to the group from sockets of its own, and the device's
// answer awaited. A record whose nonce the device no longer knows (too old
// for its nonce lifetime, answered "unknown nonce", or answered with a
// refusal the key cannot check, as after the device's reset) is refreshed
// once: the device is searched again from the same sockets and the command
// sent again with the fresh record.
#pragma once

#include "MulticastEndpoint.h"

namespace searchlib
{

// The command as SearchLibConfigure received it, its texts still unchecked.
struct CommandRequest {
    const unsigned char *device;
    const char *user;
    const char *password;
    int code;
    const unsigned char *data; // the record block (code 1) or the port text (code 2)
};

// How long one command may take in all, re-search and second sending included.
inline constexpr int kCommandWaitMs = 5000;

// Returns SEARCHLIB_RESULT_APPLIED, _NO_ANSWER or _REFUSED; -1 when a text
// lacks its terminator, the code is unknown or no socket could send.
int RunCommand(MulticastEndpoint &endpoint, const CommandRequest &request);

} // namespace searchlib
