/*
 * Starts and stops Winsock on Windows, where each successful Startup needs its own Cleanup, and
 * does nothing elsewhere.
 */
#include "net/SocketLayer.h"

#ifdef _WIN32
#include <winsock2.h>
#endif

namespace portico::net
{

#ifdef _WIN32

bool SocketLayer::Startup()
{
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

void SocketLayer::Cleanup()
{
    WSACleanup();
}

#else

bool SocketLayer::Startup()
{
    return true;
}

void SocketLayer::Cleanup() {}

#endif

} // namespace portico::net
