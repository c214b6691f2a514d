/*
 * nexo-list: searches the local network for smart devices with NexoSdk and
 * prints one line per device found:
 *
 *   MAC  IP  http HTTP-PORT  rtsp RTSP-PORT  NAME
 *
 * Usage: nexo-list [-t SECONDS]
 *
 * It searches for SECONDS (default 3, at most 60), then walks the library's
 * device table. Exit status: 0 when it found devices, 1 when it found none,
 * 2 for a bad option or a search that could not start (no adapter address, or
 * another search holds the ports).
 *
 * Outside Windows the library reports through a NexoNotifyTarget whose `post`
 * runs on the library's service thread; this one only records the note for
 * the main thread, which makes every NexoSdk call.
 */
#define _POSIX_C_SOURCE 200809L

#include <NexoSdk.h>

#include <errno.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum {
    /* Any non-zero number: the library posts it back unchanged. */
    kNotifyMessage = 0x7E8,
    kSearcherFailed = 2,
    kDefaultSeconds = 3,
    kMaxSeconds = 60,
    kExitFound = 0,
    kExitNoneFound = 1,
    kExitError = 2,
};

/* Whether the searcher failed to start, reported by the service thread. */
typedef struct SearchNotes {
    pthread_mutex_t lock;
    pthread_cond_t changed;
    int failed;
} SearchNotes;

/*
 * Runs on the library's service thread: records a failure and returns at once.
 * A table change (wParam 1) needs nothing here: the table is walked when the
 * search time is over.
 */
static void PostNote(NexoNotifyTarget *self, unsigned int message, uintptr_t wParam,
                     intptr_t lParam)
{
    SearchNotes *notes = self->context;
    (void)lParam;
    if (message != kNotifyMessage || wParam != kSearcherFailed)
        return;
    pthread_mutex_lock(&notes->lock);
    notes->failed = 1;
    pthread_cond_signal(&notes->changed);
    pthread_mutex_unlock(&notes->lock);
}

static int ParseSeconds(int argc, char **argv, int *seconds)
{
    int option;
    *seconds = kDefaultSeconds;
    while ((option = getopt(argc, argv, "t:")) != -1) {
        char *end = NULL;
        long value;
        if (option != 't')
            return 0;
        errno = 0;
        value = strtol(optarg, &end, 10);
        if (errno != 0 || end == optarg || *end != '\0' || value < 1 || value > kMaxSeconds)
            return 0;
        *seconds = (int)value;
    }
    return optind == argc;
}

/* Waits until the search time is over or the searcher failed; returns 1 on failure. */
static int WaitForSearch(SearchNotes *notes, int seconds)
{
    struct timespec deadline;
    int waited = 0;
    int failed;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += seconds;
    pthread_mutex_lock(&notes->lock);
    while (!notes->failed && waited != ETIMEDOUT)
        waited = pthread_cond_timedwait(&notes->changed, &notes->lock, &deadline);
    failed = notes->failed;
    pthread_mutex_unlock(&notes->lock);
    return failed;
}

/* Prints the devices of the table; returns how many there were. */
static int PrintDevices(NexoObject *search)
{
    LumoDeviceRecord device;
    int32_t index = 0;
    int count = 0;
    memset(&device, 0, sizeof device);
    device.size = NEXO_RECORD_SIZE;
    for (int32_t found = NexoGetDeviceFirst(search, &index, &device); found;
         found = NexoGetDeviceNext(search, &index, &device)) {
        /* A text as long as its field has no terminator. */
        printf("%-17.*s  %-15.*s  http %5u  rtsp %5u  %.*s\n", (int)sizeof device.mac, device.mac,
               (int)sizeof device.ip, device.ip, (unsigned)device.httpPort,
               (unsigned)device.rtspPort, (int)sizeof device.name, device.name);
        count++;
    }
    return count;
}

int main(int argc, char **argv)
{
    SearchNotes notes = {.failed = 0};
    pthread_condattr_t monotonic;
    NexoNotifyTarget target = {.post = PostNote, .context = &notes};
    NexoObject *search;
    int seconds;
    int failed;
    int count = 0;

    if (!ParseSeconds(argc, argv, &seconds)) {
        fprintf(stderr, "usage: nexo-list [-t SECONDS]   (SECONDS from 1 to %d, default %d)\n",
                kMaxSeconds, kDefaultSeconds);
        return kExitError;
    }
    pthread_mutex_init(&notes.lock, NULL);
    pthread_condattr_init(&monotonic);
    pthread_condattr_setclock(&monotonic, CLOCK_MONOTONIC);
    pthread_cond_init(&notes.changed, &monotonic);
    pthread_condattr_destroy(&monotonic);

    search = NexoCreateObject(&target, kNotifyMessage);
    if (!search) {
        fprintf(stderr, "nexo-list: cannot create the search object\n");
        return kExitError;
    }
    NexoStartService(search);
    NexoQuery(search);
    failed = WaitForSearch(&notes, seconds);
    if (!failed)
        count = PrintDevices(search);
    /* Stops the service thread first, so no note arrives after this. */
    NexoReleaseObject(search);
    pthread_cond_destroy(&notes.changed);
    pthread_mutex_destroy(&notes.lock);

    if (failed) {
        fprintf(stderr, "nexo-list: the search could not start (no adapter address, or "
                        "another search holds the ports)\n");
        return kExitError;
    }
    return count > 0 ? kExitFound : kExitNoneFound;
}
