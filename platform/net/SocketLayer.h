#pragma once

namespace portico::net
{

// The platform's socket layer. On Windows every user of sockets starts
// Winsock 2.2 once and shuts it down once (the calls are counted by the
// system); elsewhere both are no-ops.
class SocketLayer
{
public:
    static bool Startup();
    static void Cleanup();
};

} // namespace portico::net
