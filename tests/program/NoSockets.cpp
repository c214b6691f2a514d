// Loaded first into a program under test (LD_PRELOAD): the first socket the program asks for
// ends it with a status of its own, so a run that must stay off the network shows when it
// did not.
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int kSocketOpened = 86;
}

extern "C" int socket(int, int, int)
{
    _exit(kSocketOpened);
}
