// A process that a networked test starts in one namespace of the virtual LAN
// (through `ip netns exec`), with its standard output read line by line.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace lan
{

class ChildProcess
{
public:
    // argv[0] is the program's path; its standard output is piped to us, its
    // standard error stays the test's.
    ChildProcess(const std::string &ns, std::vector<std::string> argv);
    ~ChildProcess();

    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool running() const;
    // Reads lines until one contains `contains` or timeoutMs passes.
    bool WaitForLine(const std::string &contains, int timeoutMs, std::string *line = nullptr);
    // Every line read so far, after reading what is ready now.
    std::vector<std::string> Lines();
    // Waits up to timeoutMs for the process to end by itself, then stops it;
    // returns the exit status (-1 when it had to be stopped or was killed).
    int WaitForExit(int timeoutMs);
    // SIGTERM, then SIGKILL after 2 s; returns the exit status (-1 when killed by a signal).
    int Stop();

private:
    bool ReadAvailable(int timeoutMs);
    void Finish(int status);

    pid_t pid = -1;
    int outFd = -1;
    int exitStatus = -1;
    std::string partial;
    std::vector<std::string> lines;
    std::size_t scanned = 0;
};

} // namespace lan
