/*
 * dhnetsdk: the network SDK of the DH device family. It searches the DH
 * devices on every local adapter's segment, hands each answer to a callback
 * as a DhDeviceInfo record, and changes a device's IP address. The wire
 * protocol is described in docs/dhnetsdk-protocol.md.
 *
 * The exports keep the ordinals under which the program imports them; on
 * Windows dhnetsdk.def exports each one by its ordinal alone, with no name:
 *   1 DhSdkInit   2 DhSdkCleanup   204 DhSdkModifyDeviceIp
 *   213 DhSdkStartSearch   214 DhSdkStopSearch   300 DhSdkSetLogin
 *
 * Threads: the exports are called from one caller thread (in the program the
 * window thread). DhSdkStartSearch starts the SDK's receive thread, which
 * calls the search callback, one call at a time, until the search is stopped
 * or the SDK released. DhSdkStopSearch and DhSdkCleanup wait for a callback
 * that is running on that thread, so that none runs once they have returned;
 * a callback that waits for the caller's thread must therefore be released
 * by the caller first (the program closes the page's message queue before it
 * releases the SDK). Called from inside the callback they do not wait.
 * DhSdkModifyDeviceIp runs wholly on the caller's thread and blocks until the
 * device answers or its wait time has passed.
 *
 * No error leaves the SDK as an exception. Nothing is logged. The password
 * given to DhSdkSetLogin never leaves the SDK: an IP change carries an
 * HMAC-SHA-256 keyed with a key derived from it and the device's salt, bound
 * to a nonce that the device sent.
 */
#ifndef DHNETSDK_H
#define DHNETSDK_H

#include <stddef.h>

#if defined(_WIN32)
#define DHNETSDK_CALL __stdcall
#if defined(DHNETSDK_BUILDING_LIBRARY)
/* dhnetsdk.def exports the functions by ordinal only. */
#define DHNETSDK_API
#else
#define DHNETSDK_API __declspec(dllimport)
#endif
#else
#define DHNETSDK_CALL
#define DHNETSDK_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define DH_DEVICE_INFO_SIZE 1052
#define DH_IP_BUFFER_SIZE 64  /* the new address of DhSdkModifyDeviceIp */
#define DH_LOGIN_TEXT_SIZE 32 /* user name and password, terminator included */

/*
 * One device as a search reported it. Texts are single-byte ANSI texts, each
 * ending with a zero byte inside its field. The bytes the program does not
 * read belong to the SDK (the reply's nonce among them): a caller copies the
 * record whole and hands it back whole to DhSdkModifyDeviceIp.
 */
typedef struct DhDeviceInfo {
    unsigned char reserved0[4];
    char ip[68];      /* offset 4: dotted decimal */
    char netmask[64]; /* offset 72 */
    char gateway[64]; /* offset 136 */
    char mac[40];     /* offset 200: "XX:XX:XX:XX:XX:XX", the device's identity */
    unsigned char reserved1[444];
    char localIp[16]; /* offset 684: the local adapter address the reply arrived on, dotted */
    char name[96];    /* offset 700 */
    unsigned short httpPort; /* offset 796: host byte order */
    unsigned char reserved2[2];
    unsigned char sdkPrivate[252]; /* offset 800: the SDK's own (nonce, salt, arrival) */
} DhDeviceInfo;

/* The error codes DhSdkModifyDeviceIp stores in its *error. */
#define DH_ERROR_NONE 0
#define DH_ERROR_ARGUMENT 1        /* null pointer, unterminated text, bad address or wait */
#define DH_ERROR_NOT_INITIALISED 2 /* DhSdkInit has not run */
#define DH_ERROR_NO_LOGIN 3        /* no password was given with DhSdkSetLogin */
#define DH_ERROR_NETWORK 4         /* no socket could send */
#define DH_ERROR_TIMEOUT 5         /* no answer from the device within the wait */
#define DH_ERROR_WRONG_LOGIN 6     /* the device refused the user name or password */
#define DH_ERROR_STALE_RECORD 7    /* the nonce stayed unknown after the SDK's own re-search */
#define DH_ERROR_REFUSED 8         /* the device refused the change (replayed or malformed) */

/* Opaque token of one started search; never dereferenced by the caller. */
typedef struct DhSearch *DhSearchHandle;

/* Would report a lost device connection; this SDK keeps no connection to
 * devices and never calls it. */
typedef void(DHNETSDK_CALL *DhDisconnectCallback)(long long loginId, const char *deviceIp,
                                                  int devicePort, void *context);

/* Called on the SDK's receive thread once per valid reply; `device` stays
 * valid until the callback returns. `context` is that of DhSdkStartSearch. */
typedef void(DHNETSDK_CALL *DhSearchCallback)(const DhDeviceInfo *device, void *context);

/* Ordinal 1. Starts the SDK; a second call only replaces the disconnect
 * callback. Returns 1, or 0 when the socket layer cannot be started. */
DHNETSDK_API int DHNETSDK_CALL DhSdkInit(DhDisconnectCallback onDisconnect, void *context);

/* Ordinal 2. Stops the search (see the thread rules above), closes the
 * sockets and forgets the login. Safe without DhSdkInit and when repeated. */
DHNETSDK_API void DHNETSDK_CALL DhSdkCleanup(void);

/* The most addresses one search by unicast takes. */
#define DH_MAX_SEARCH_TARGETS 1024

/* The addresses of a search by unicast (see DhSdkStartSearch), for devices
 * behind a router, which no broadcast reaches. */
typedef struct DhSearchTargets {
    size_t size;                   /* sizeof(DhSearchTargets) */
    const unsigned int *addresses; /* IPv4 addresses in host order */
    size_t count;                  /* 1 to DH_MAX_SEARCH_TARGETS */
} DhSearchTargets;

/* Ordinal 213. Sends one search and delivers the replies to `callback` with
 * `context`, replacing the callback of any earlier search. With `reserved`
 * null the search is broadcast from every local adapter, the adapter list
 * being read afresh at each call. `reserved` may instead point to a
 * DhSearchTargets: the search then goes by unicast to each of its addresses
 * (multicast, broadcast and 0.x.x.x addresses are skipped), and the replies
 * reach the same callback. Returns the search's token, or null before
 * DhSdkInit, for a null callback, for targets that are not as described, or
 * when no datagram could be sent. */
DHNETSDK_API DhSearchHandle DHNETSDK_CALL DhSdkStartSearch(DhSearchCallback callback, void *context,
                                                           void *reserved);

/* Ordinal 214. Stops deliveries for the search `search` if it is still the
 * current one. Returns 1 when it was, else 0. */
DHNETSDK_API int DHNETSDK_CALL DhSdkStopSearch(DhSearchHandle search);

/* Ordinal 300. Sets the user name and password with which IP changes are
 * signed: zero-terminated texts of at most DH_LOGIN_TEXT_SIZE - 1 bytes.
 * Returns 1, or 0 (and keeps the old login) for a null or over-long text or
 * before DhSdkInit. */
DHNETSDK_API int DHNETSDK_CALL DhSdkSetLogin(const char *user, const char *password);

/* Ordinal 204. Asks the device `device` (a record as the search delivered
 * it) to take the IP address `newIp` (dotted decimal, zero-terminated inside
 * DH_IP_BUFFER_SIZE bytes), and waits up to `waitMs` milliseconds (1 to
 * 60000) in all for its answer. A record older than its device's nonce
 * lifetime, or whose nonce or salt the device no longer knows (it answers
 * "unknown nonce", or with a refusal the derived key cannot check), is
 * refreshed once: the SDK searches that device again and sends the change
 * again under the fresh record; the caller's record is not changed.
 * Returns 1 when the device confirmed the change; 0 otherwise, with the
 * reason in *error (DH_ERROR_...) when error is not null. `reserved` must be
 * null. */
DHNETSDK_API int DHNETSDK_CALL DhSdkModifyDeviceIp(const DhDeviceInfo *device, int waitMs,
                                                   int *error, const char *newIp, void *reserved);

#ifdef __cplusplus
}
#endif

#endif /* DHNETSDK_H */
