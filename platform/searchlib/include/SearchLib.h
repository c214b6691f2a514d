/*
 * SearchLib: the multicast transport of the dedicated device family. It sends
 * searches and configuration commands to the devices' multicast group and
 * hands every valid reply, one 272-byte device record, to a callback. The
 * wire protocol is described in docs/searchlib-protocol.md.
 *
 * The exports keep the ordinals under which the program imports them; on
 * Windows SearchLib.def exports each one by its ordinal alone, with no name:
 *   1 SearchLibOpen   2 SearchLibClose   4 SearchLibSetLocalAddresses
 *   5 SearchLibSearch 6 SearchLibConfigure 7 SearchLibSetCallback
 *
 * Threads: the exports are called from one caller thread (the owner's, in the
 * program the window thread), except SearchLibConfigure, which waits for the
 * device's answer and may be called from one other thread of the owner's
 * while the endpoint is open (the program's configuration sender); it uses
 * sockets of its own. The library's own receive thread, started by
 * SearchLibOpen, reads the replies and calls the callback, one call at a
 * time. The callback may block, for example on a synchronous send to the
 * owner's thread: SearchLibClose never waits for a callback that is running
 * (see there).
 *
 * Every export that takes a handle does nothing on a null handle and returns
 * -1. No error leaves the library as an exception. Nothing is logged; the
 * password never leaves the library (commands carry an HMAC keyed with a
 * key derived from it and the device's salt).
 */
#ifndef SEARCHLIB_H
#define SEARCHLIB_H

#include <stddef.h>

#if defined(_WIN32)
#define SEARCHLIB_CALL __stdcall
#if defined(SEARCHLIB_BUILDING_LIBRARY)
/* SearchLib.def exports the functions by ordinal only. */
#define SEARCHLIB_API
#else
#define SEARCHLIB_API __declspec(dllimport)
#endif
#else
#define SEARCHLIB_CALL
#define SEARCHLIB_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque handle of one multicast endpoint. */
typedef struct SearchLibEndpoint *SearchLibHandle;

/* One device record: texts of single-byte ANSI text, each ending with a zero
 * byte inside its field. Offsets of the fields the library checks: */
#define SEARCHLIB_RECORD_SIZE 272
#define SEARCHLIB_KEY_OFFSET 0 /* 33 bytes: the device's identity */
#define SEARCHLIB_KEY_SIZE 33
#define SEARCHLIB_NONCE_OFFSET 33 /* 16 bytes: the reply's nonce, see SearchLibConfigure */
#define SEARCHLIB_NONCE_SIZE 16
#define SEARCHLIB_SALT_OFFSET 49       /* 16 bytes: the device's salt of its key */
#define SEARCHLIB_LIFETIME_OFFSET 65   /* 4 bytes: the device's nonce lifetime */
#define SEARCHLIB_STAMP_OFFSET 69      /* 8 bytes: when the library received the reply */
#define SEARCHLIB_NAME_OFFSET 107      /* 41 bytes */
#define SEARCHLIB_HTTP_PORT_OFFSET 148 /* 16 bytes */
#define SEARCHLIB_IP_OFFSET 164        /* 16 bytes */
#define SEARCHLIB_NETMASK_OFFSET 180   /* 16 bytes */
#define SEARCHLIB_MAC_OFFSET 196       /* 18 bytes */
#define SEARCHLIB_GATEWAY_OFFSET 214   /* 16 bytes */

/* The local address list of SearchLibSetLocalAddresses: 10 slots of 16 bytes. */
#define SEARCHLIB_ADDRESS_SLOTS 10
#define SEARCHLIB_ADDRESS_SLOT_SIZE 16

/* The buffers of a command: user name, password and HTTP port text. */
#define SEARCHLIB_TEXT_BUFFER_SIZE 100

#define SEARCHLIB_COMMAND_NETWORK 1 /* name, ip, netmask, mac, gateway */
#define SEARCHLIB_COMMAND_HTTP_PORT 2

/* The results of SearchLibConfigure besides -1. */
#define SEARCHLIB_RESULT_APPLIED 1   /* the device confirmed the command */
#define SEARCHLIB_RESULT_NO_ANSWER 0 /* sent, but no answer of the device in time */
#define SEARCHLIB_RESULT_REFUSED -2  /* the device refused it (see SearchLibConfigure) */

/*
 * Called on the receive thread once per valid reply. `sourceAddress` is the
 * IPv4 address (host order) the reply came from; `record` points to
 * SEARCHLIB_RECORD_SIZE bytes that stay valid until the callback returns;
 * `context` is the value given to SearchLibSetCallback. Returns 0.
 */
typedef int(SEARCHLIB_CALL *SearchLibCallback)(SearchLibHandle endpoint, unsigned int sourceAddress,
                                               const void *record, void *context);

/* The device a command is for and the credentials that go with it. */
typedef struct SearchLibCommandTarget {
    const void *device;   /* the device's record as its reply delivered it (key and nonce) */
    const char *user;     /* SEARCHLIB_TEXT_BUFFER_SIZE bytes, zero-terminated inside */
    const char *password; /* SEARCHLIB_TEXT_BUFFER_SIZE bytes, zero-terminated inside */
} SearchLibCommandTarget;

/*
 * Ordinal 1. Opens an endpoint for the multicast group `group` (dotted text),
 * UDP port `port` (1 to 65535), with `hopLimit` (1 to 255) as the multicast
 * hop limit, and starts its receive thread. Returns 0 and stores the handle
 * in *endpoint; -1 with *endpoint set to null for a bad argument or when the
 * sockets or the thread cannot be created.
 */
SEARCHLIB_API int SEARCHLIB_CALL SearchLibOpen(const char *group, int port, int hopLimit,
                                               SearchLibHandle *endpoint);

/*
 * Ordinal 2. Stops the receive thread, closes the sockets and frees the
 * endpoint; the handle is invalid afterwards. Returns 0.
 * No callback begins once SearchLibClose has been entered. A callback that is
 * running at that moment is not waited for, since it may wait for the very
 * thread that calls SearchLibClose: Close then returns at once and that
 * callback's thread frees what is left when the callback returns. Callers
 * whose callback sends to their own thread therefore stop accepting those
 * sends (close the window's message queue) before or while they close.
 * May also be called from inside the callback.
 */
SEARCHLIB_API int SEARCHLIB_CALL SearchLibClose(SearchLibHandle endpoint);

/*
 * Ordinal 4. Hands over this host's IPv4 addresses: `count` (0 to 10) slots
 * of 16 bytes in `slots`, each dotted text ending with a zero byte. Searches
 * and commands then leave from one socket per address, by that address's
 * adapter; slots that hold no address are skipped. With no usable address
 * they leave from one socket by the system's default route. Replaces any
 * earlier list. Returns the number of addresses in use, -1 on a null handle
 * or a count out of range.
 */
SEARCHLIB_API int SEARCHLIB_CALL SearchLibSetLocalAddresses(SearchLibHandle endpoint,
                                                            const char *slots, int count);

/*
 * Ordinal 5. Sends one search to the group from every socket. Returns the
 * number of sockets it left from, -1 when it left from none.
 */
SEARCHLIB_API int SEARCHLIB_CALL SearchLibSearch(SearchLibHandle endpoint);

/*
 * Ordinal 6. Sends one configuration command to the device that `target`
 * names and waits, on the caller's thread and at most 5 seconds in all, for
 * the device's answer. The command leaves from sockets of its own, one per
 * local address in use (the receive thread and the callback play no part),
 * signed with a key derived from the target's password and the salt of the
 * target's record, bound to that record's nonce and to this endpoint's
 * command counter (a device takes a command only under a nonce it issued in
 * its nonce lifetime and with a counter above those it took under that nonce,
 * so a recorded command cannot be replayed).
 *   code 1: `data` is the address of the `ip` field of a 272-byte record
 *           block; the library reads the block's name, httpPort, ip, netmask,
 *           mac and gateway fields, from 57 bytes before `data` to 66 after.
 *   code 2: `data` is a SEARCHLIB_TEXT_BUFFER_SIZE-byte buffer holding the
 *           new HTTP port as decimal text.
 * A record that is older than its device's nonce lifetime, or whose nonce
 * or salt the device no longer knows (it answers "unknown nonce", or with a
 * refusal the derived key cannot check), is refreshed once: the library
 * searches that device again and sends the command again under the fresh
 * record. The caller's record is not changed.
 * Returns SEARCHLIB_RESULT_APPLIED when the device confirmed the command,
 * SEARCHLIB_RESULT_REFUSED when it refused it (wrong user name or password,
 * a nonce still unknown after the refresh, replayed or malformed data), and
 * SEARCHLIB_RESULT_NO_ANSWER when no answer signed by the device came in
 * time. -1 for a null argument, an unknown code, a text without its
 * terminator, or when no socket could send.
 */
SEARCHLIB_API int SEARCHLIB_CALL SearchLibConfigure(SearchLibHandle endpoint,
                                                    const SearchLibCommandTarget *target, int code,
                                                    const void *data);

/*
 * Ordinal 7. Registers the reply callback and its context, replacing any
 * earlier one. Returns 0 when a callback is registered, so that the caller
 * starts an extra search against the loss of a multicast datagram. Returns -1
 * on a null handle, and for a null callback, which stops deliveries.
 */
SEARCHLIB_API int SEARCHLIB_CALL SearchLibSetCallback(SearchLibHandle endpoint,
                                                      SearchLibCallback callback, void *context);

#ifdef __cplusplus
}
#endif

#endif /* SEARCHLIB_H */
