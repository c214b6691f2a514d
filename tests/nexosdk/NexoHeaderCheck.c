/* Compiled as C: the public header must be usable from C callers. */
#include "NexoSdk.h"

int NexoHeaderCheckC(void);

int NexoHeaderCheckC(void)
{
    LumoDeviceRecord record = {0};
    record.size = NEXO_RECORD_SIZE;
    return (int)sizeof record == NexoGetDeviceStandardSize(0) ? (int)record.size : -1;
}
