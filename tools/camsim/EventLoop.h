// The loop of camsim: one poll over the sockets of every family, woken by
// SIGTERM and SIGINT through a pipe, so that the program ends cleanly.
#pragma once

#include "Family.h"

#include <string>
#include <vector>

class EventLoop
{
public:
    EventLoop() = default;
    ~EventLoop();
    EventLoop(const EventLoop &) = delete;
    EventLoop &operator=(const EventLoop &) = delete;

    bool InstallSignalHandlers(std::string *error);
    void Add(Family *family) { families.push_back(family); }
    // Runs until SIGTERM or SIGINT arrives.
    void Run();

private:
    int Timeout() const;
    void Dispatch(const std::vector<struct pollfd> &fds, const std::vector<std::size_t> &counts);

    std::vector<Family *> families;
    int wakeRead = -1;
};
