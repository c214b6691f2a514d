/*
 * NexoSdk: finds smart devices (network cameras) on the local network and
 * sends them commands.
 *
 * A caller creates one search object, gives it a notification target and a
 * message number, starts its service thread, raises a search and walks the
 * devices the library has stored. Commands (update, reboot, restore, factory
 * default) take a device record filled with the device's current data and the
 * user name and password to send.
 *
 * Threads: every export is called from one caller thread (the owner's). The
 * library's own service thread opens the sockets, sends the requests, decodes
 * the replies and posts the notifications. Notifications are posted, never
 * sent: the service thread never waits for the caller.
 *
 * Notifications: when both the target and the message number are non-zero the
 * service thread posts `notifyMessage` with
 *   wParam 1, lParam deviceCount  a reply added a device or replaced a stored one;
 *   wParam 2, lParam deviceCount  no local adapter address was found, or a socket
 *                                 could not be created or bound (the searcher
 *                                 failed to start; typically another search
 *                                 object holds the ports).
 *
 * Every export that takes a handle does nothing on a null handle and returns 0
 * (or null). No error leaves the library as an exception.
 */
#ifndef NEXOSDK_H
#define NEXOSDK_H

#include <stdint.h>

#if defined(_WIN32)
#define NEXO_CALL __stdcall
#if defined(NEXO_BUILDING_LIBRARY) && defined(_MSC_VER)
/* MSVC exports a stdcall function under its decorated name, _Name@N. */
#define NEXO_API __declspec(dllexport)
#elif defined(NEXO_BUILDING_LIBRARY)
/* Elsewhere NexoSdk.def gives each function its decorated name. */
#define NEXO_API
#else
#define NEXO_API __declspec(dllimport)
#endif
#else
#define NEXO_CALL
#define NEXO_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
/* Notifications are posted to a window with PostMessage: windows.h's HWND,
 * named here so that this header needs no Windows header. */
typedef struct HWND__ *NexoWindowHandle;
#else
/*
 * Elsewhere the notification target is this struct, owned by the caller and
 * valid until NexoReleaseObject returns. `post` is called on the library's
 * service thread; it must queue the message and return without blocking.
 */
typedef struct NexoNotifyTarget {
    void (*post)(struct NexoNotifyTarget *self, unsigned int message, uintptr_t wParam,
                 intptr_t lParam);
    void *context;
} NexoNotifyTarget;
typedef NexoNotifyTarget *NexoWindowHandle;
#endif

/* Opaque handle of a search object. */
typedef struct NexoObject NexoObject;

#define NEXO_RECORD_SIZE 268

/*
 * One device, 268 bytes, exchanged by copy in both directions. Integers are
 * little-endian; texts are single-byte ANSI text padded with NUL bytes, and a
 * text as long as its field has no terminator. `size` must be 268 in every
 * record handed to or filled by the library.
 */
typedef struct LumoDeviceRecord {
    uint32_t size;
    char typeTag[32];
    char name[32];
    char ip[20];
    uint16_t httpPort;
    uint16_t rtspPort;
    char gateway[20];
    char netmask[20];
    char dns1[20];
    char dns2[20];
    char mac[20]; /* the key of the device table */
    int32_t value510;
    int32_t kind;      /* 1, or 2 for a "KVRA_001" type tag, or the reply's own kind */
    char user[32];     /* credentials for commands; empty in returned records */
    char password[32]; /* credentials for commands; empty in returned records */
    int32_t inUse;
} LumoDeviceRecord;

/*
 * The library's version, 65546 (0x1000A): the major version in the upper 16
 * bits, the minor version in the lower 16, so 1.10. The shared library's file
 * name and soname carry the same numbers (libNexoSdk.so.1.10, soname
 * libNexoSdk.so.1): a minor version only adds, a new major version changes the
 * interface.
 */
NEXO_API uint32_t NEXO_CALL NexoVersion(void);

/*
 * Creates a search object that notifies `window` with `message` (either may be
 * 0 to turn notifications off). Returns null when it cannot be created (no
 * memory). The device table starts empty; the service does not run until
 * NexoStartService. The caller owns the object until NexoReleaseObject.
 */
NEXO_API NexoObject *NEXO_CALL NexoCreateObject(NexoWindowHandle window, unsigned int message);

/*
 * Stops the service thread (waiting at most 10000 ms) and frees the object.
 * When the thread has still not ended, the object and its sockets are
 * deliberately leaked rather than freed under the running thread.
 */
NEXO_API void NEXO_CALL NexoReleaseObject(NexoObject *object);

/* Starts the service thread when none exists (otherwise does nothing); it
 * opens one socket per local adapter address. Requests raised earlier are
 * served once it runs. When it finds no adapter address or cannot bind a
 * socket it posts wParam 2 once and goes on without that socket. */
NEXO_API void NEXO_CALL NexoStartService(NexoObject *object);

/* Stops the service thread (waiting at most 10000 ms) and closes the sockets.
 * If the thread has not ended by then, it keeps its sockets and no new thread
 * can be started. Pending requests and the device table are kept. */
NEXO_API void NEXO_CALL NexoStopService(NexoObject *object);

/* Raise a request; the service thread serves the lowest pending one per pass
 * (Clear first, then Query, Update, Reboot, Restore, Default). A request raised
 * several times before it is served is served once. Clear empties the table and
 * sets the device count to 0, sending and posting nothing; Query broadcasts a
 * search, and each device that answers is stored and posted as wParam 1. */
NEXO_API void NEXO_CALL NexoClearDevice(NexoObject *object);
NEXO_API void NEXO_CALL NexoQuery(NexoObject *object);

/*
 * Commands: the records are copied (when their size is 268; otherwise nothing
 * is queued) into the object's one command slot, so a later command replaces
 * the record of one not yet served. The device is addressed by the `mac` of
 * `current`, with its `user` and `password`. Commands are not acknowledged.
 */
NEXO_API void NEXO_CALL NexoUpdateDevice(NexoObject *object, const LumoDeviceRecord *current,
                                         const LumoDeviceRecord *desired);
NEXO_API void NEXO_CALL NexoRebootDevice(NexoObject *object, const LumoDeviceRecord *device);
NEXO_API void NEXO_CALL NexoRestoreDevice(NexoObject *object, const LumoDeviceRecord *device);
NEXO_API void NEXO_CALL NexoDefaultDevice(NexoObject *object, const LumoDeviceRecord *device);

/*
 * Walking the table (512 slots). First finds the first slot in use; Next the
 * first in use after the slot *index holds, and returns 0 (index unchanged)
 * when there is none or when index is null or negative. On success the slot
 * number is written through index (when non-null) and the device is copied
 * into out when out is non-null and out->size is 268; the result is 1 even
 * when no copy was made.
 */
NEXO_API int32_t NEXO_CALL NexoGetDeviceFirst(NexoObject *object, int32_t *index,
                                              LumoDeviceRecord *out);
NEXO_API int32_t NEXO_CALL NexoGetDeviceNext(NexoObject *object, int32_t *index,
                                             LumoDeviceRecord *out);

/* The same walk on the object's own cursor, read with the ShowDeviceInfo
 * exports: First moves the cursor to the first slot in use, Next to the next
 * one; each returns 1 when it found a device, else 0 (cursor unchanged). */
NEXO_API int32_t NEXO_CALL NexoMoveDeviceFirst(NexoObject *object);
NEXO_API int32_t NEXO_CALL NexoMoveDeviceNext(NexoObject *object);

/* Cursor device: 1 httpPort, 2 rtspPort, 3 value510, 4 kind; otherwise 0. */
NEXO_API int32_t NEXO_CALL NexoShowDeviceInfoLong(NexoObject *object, unsigned int selector);

/*
 * Cursor device text: 1 typeTag, 2 name, 3 ip, 4 gateway, 5 netmask, 6 dns1,
 * 7 dns2, 8 mac; any other selector gives an empty text. The text is always
 * NUL-terminated and stays valid until the next call or the release.
 */
NEXO_API const char *NEXO_CALL NexoShowDeviceInfoString(NexoObject *object, int32_t selector);

/* Devices added since the last clear; a device that answers again replaces its
 * record and is not counted twice. */
NEXO_API int32_t NEXO_CALL NexoGetDeviceCount(NexoObject *object);

/* 268, the size stamp of LumoDeviceRecord. The handle is not examined. */
NEXO_API int32_t NEXO_CALL NexoGetDeviceStandardSize(NexoObject *object);

/*
 * The local adapter on which the record of slot `index` (as the walk reports
 * it) arrived: the IPv4 address, host byte order, that the service thread's
 * socket for that adapter is bound to. 0 for a null handle, a slot not in use,
 * an index outside 0..511, or a record that no socket received. Any thread.
 */
NEXO_API uint32_t NEXO_CALL NexoGetDeviceAdapter(NexoObject *object, int32_t index);

#ifdef __cplusplus
}
#endif

#endif /* NEXOSDK_H */
