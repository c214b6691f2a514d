/*
 * A program built the way an MSVC build links the three libraries: compiled
 * by clang-cl, linked by lld-link against import libraries made from the
 * libraries' .def files, with no MinGW runtime. Its import table binds NexoSdk
 * by the decorated stdcall names and SearchLib and dhnetsdk by ordinal, so the
 * loader refuses to start it when an export is missing. It then calls every
 * export through those bindings and exits with the number of the first check
 * that failed, or 0.
 */
#include <windows.h>

#include "NexoSdk.h"
#include "SearchLib.h"
#include "dhnetsdk.h"

static int SEARCHLIB_CALL OnReply(SearchLibHandle endpoint, unsigned int source, const void *record,
                                  void *context)
{
    (void)endpoint;
    (void)source;
    (void)record;
    (void)context;
    return 0;
}

static void DHNETSDK_CALL OnDisconnect(long long loginId, const char *deviceIp, int devicePort,
                                       void *context)
{
    (void)loginId;
    (void)deviceIp;
    (void)devicePort;
    (void)context;
}

static int CheckNexoSdk(void)
{
    /* Static, so zeroed without the memset a C runtime would bring. */
    static LumoDeviceRecord record;
    int32_t index = -1;
    NexoObject *object = NULL;

    record.size = NEXO_RECORD_SIZE;

    if (NexoVersion() != 65546 || NexoGetDeviceStandardSize(NULL) != NEXO_RECORD_SIZE)
        return 1;
    object = NexoCreateObject(NULL, 0);
    if (!object)
        return 2;
    NexoStartService(object);
    NexoClearDevice(object);
    NexoUpdateDevice(object, &record, &record);
    NexoRebootDevice(object, &record);
    NexoRestoreDevice(object, &record);
    NexoDefaultDevice(object, &record);
    NexoStopService(object);
    if (NexoGetDeviceCount(object) != 0 || NexoGetDeviceFirst(object, &index, &record) != 0 ||
        NexoGetDeviceNext(object, &index, &record) != 0 || NexoMoveDeviceFirst(object) != 0 ||
        NexoMoveDeviceNext(object) != 0)
        return 3;
    if (NexoShowDeviceInfoLong(object, 1) != 0 || NexoShowDeviceInfoString(object, 1)[0] != '\0')
        return 4;
    NexoReleaseObject(object);
    NexoQuery(NULL);
    return 0;
}

static int CheckSearchLib(void)
{
    SearchLibHandle endpoint = NULL;
    SearchLibCommandTarget target = {NULL, NULL, NULL};

    if (SearchLibOpen("239.255.255.250", 8002, 4, &endpoint) != 0 || !endpoint)
        return 10;
    if (SearchLibSetCallback(endpoint, OnReply, NULL) != 0)
        return 11;
    if (SearchLibSetLocalAddresses(endpoint, NULL, SEARCHLIB_ADDRESS_SLOTS + 1) != -1)
        return 12;
    if (SearchLibConfigure(endpoint, &target, SEARCHLIB_COMMAND_NETWORK, NULL) != -1)
        return 13;
    if (SearchLibSearch(NULL) != -1)
        return 14;
    if (SearchLibClose(endpoint) != 0)
        return 15;
    return 0;
}

static int CheckDhNetSdk(void)
{
    int error = DH_ERROR_NONE;

    if (DhSdkInit(OnDisconnect, NULL) != 1)
        return 20;
    if (DhSdkSetLogin("admin", "admin") != 1)
        return 21;
    if (DhSdkStartSearch(NULL, NULL, NULL) != NULL || DhSdkStopSearch(NULL) != 0)
        return 22;
    if (DhSdkModifyDeviceIp(NULL, 1000, &error, "10.77.1.9", NULL) != 0 ||
        error != DH_ERROR_ARGUMENT)
        return 23;
    DhSdkCleanup();
    return 0;
}

/* The entry point itself: the program links no C runtime. */
void __cdecl mainCRTStartup(void)
{
    int failed = CheckNexoSdk();
    if (failed == 0)
        failed = CheckSearchLib();
    if (failed == 0)
        failed = CheckDhNetSdk();
    ExitProcess((UINT)failed);
}
