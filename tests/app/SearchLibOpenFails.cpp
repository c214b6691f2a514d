// Loaded before SearchLib into a program under test (LD_PRELOAD), so that the
// dedicated family's endpoint can never be opened, as when no socket is left.
#include "SearchLib.h"

int SEARCHLIB_CALL SearchLibOpen(const char *, int, int, SearchLibHandle *endpoint)
{
    if (endpoint)
        *endpoint = nullptr;
    return -1;
}
