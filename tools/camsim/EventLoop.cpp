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
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        *error = std::string("cannot create the signal pipe: ") + std::strerror(errno);
        return false;
    }
    wakeRead = fds[0];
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
        if (wait >= 0 && (timeout < 0 || wait < timeout))
            timeout = wait;
    }
    return timeout;
}

void EventLoop::Dispatch(const std::vector<pollfd> &fds)
{
    std::size_t next = 1;
    for (Family *family : families) {
        for (std::size_t i = 0; i < family->Descriptors().size(); ++i, ++next) {
            if (fds[next].revents & POLLIN)
                family->OnReadable(fds[next].fd);
        }
    }
}

void EventLoop::Run()
{
    for (;;) {
        std::vector<pollfd> fds = {{wakeRead, POLLIN, 0}};
        for (const Family *family : families) {
            for (int fd : family->Descriptors())
                fds.push_back({fd, POLLIN, 0});
        }
        const int ready = poll(fds.data(), fds.size(), Timeout());
        if (ready < 0 && errno != EINTR)
            return;
        if (fds[0].revents & POLLIN)
            return;
        if (ready > 0)
            Dispatch(fds);
        for (Family *family : families) {
            if (family->MillisecondsUntilWork() == 0)
                family->DoScheduledWork();
        }
    }
}
