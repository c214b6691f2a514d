/*
 * Creates the single object on first request; releasing it lets a later request create another.
 */
#include "CSearchChannels.h"

CSearchChannels *CSearchChannels::instance = nullptr;

CSearchChannels *CSearchChannels::GetInstance()
{
    if (!instance)
        instance = new CSearchChannels();
    return instance;
}

void CSearchChannels::ReleaseInstance()
{
    delete instance;
    instance = nullptr;
}
