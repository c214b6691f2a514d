/*
 * Waits in one poll for all families and for a stop signal, which the handler turns into a byte in
 * a pipe. Each round collects the descriptors afresh, dispatches the ready ones, then runs work
 * that is due. InstallSignalHandlers must come before Run; otherwise wakeRead stays -1, which poll
 * ignores. The families are not owned and must outlive the loop.
 */
#include "EventLoop.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{

int wakeWrite = -1;

void OnStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(wakeWrite, &byte, 1);
}

} // namespace

EventLoop::~EventLoop()
{
    if (wakeRead >= 0)
        close(wakeRead);
}

bool EventLoop::InstallSignalHandlers(std::string *error)
{
    int fds[2];
    // Non-blocking, so that a full pipe cannot hang the signal handler.
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        *error = std::string("cannot create the signal pipe: ") + std::strerror(errno);
        return false;
    }
    wakeRead = fds[0];
    // Must be set before the handlers are installed, since OnStopSignal writes to it.
    wakeWrite = fds[1];
    struct sigaction action {
    };
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A reader of our standard output that went away must not end us mid-answer.
    signal(SIGPIPE, SIG_IGN);
    return true;
}

int EventLoop::Timeout() const
{
    int timeout = -1;
    for (const Family *family : families) {
        const int wait = family->MillisecondsUntilWork();
        // Waits of -1, 40 and 15 give 15; if every family returns -1, poll waits without limit.
        if (wait >= 0 && (timeout < 0 || wait < timeout))
            timeout = wait;
    }
    return timeout;
}

void EventLoop::Dispatch(const std::vector<pollfd> &fds, const std::vector<std::size_t> &counts)
{
    // Entry 0 is the wake pipe. The counts taken when fds was built keep each entry matched to its
    // family even if a handler changes its descriptors.
    std::size_t next = 1;
    for (std::size_t f = 0; f < families.size(); ++f) {
        for (std::size_t i = 0; i < counts[f]; ++i, ++next) {
            // A peer that reset its connection may show only an error or a hang-up.
            if (fds[next].revents & (POLLIN | POLLERR | POLLHUP))
                families[f]->OnReadable(fds[next].fd);
        }
    }
}

void EventLoop::Run()
{
    for (;;) {
        std::vector<pollfd> fds = {{wakeRead, POLLIN, 0}};
        // A family's descriptors may change while it handles one of them.
        std::vector<std::size_t> counts;
        for (const Family *family : families) {
            const std::vector<int> descriptors = family->Descriptors();
            counts.push_back(descriptors.size());
            for (int fd : descriptors)
                fds.push_back({fd, POLLIN, 0});
        }
        const int ready = poll(fds.data(), fds.size(), Timeout());
        // An interrupted poll falls through with no events set; a stop byte is then seen by the
        // next poll.
        if (ready < 0 && errno != EINTR)
            return;
        if (fds[0].revents & POLLIN)
            return;
        if (ready > 0)
            Dispatch(fds, counts);
        for (Family *family : families) {
            if (family->MillisecondsUntilWork() == 0)
                family->DoScheduledWork();
        }
    }
}
