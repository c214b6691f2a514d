// main() of the unit tests that open sockets of their own: on Windows the
// socket layer must be started before the first socket, and no library under
// test starts it for the test's sockets.
#include "net/SocketLayer.h"

#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!portico::net::SocketLayer::Startup()) {
        std::fprintf(stderr, "the socket layer did not start\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    portico::net::SocketLayer::Cleanup();
    return result;
}
