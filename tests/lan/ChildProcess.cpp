/*
 * Starts a program through `ip netns exec` with its standard output on a pipe, splits that output
 * into lines and collects the exit status. No thread reads in the background: the pipe is read
 * only when a caller waits for a line, asks for the lines, or the child has ended. Stop and
 * WaitForExit pass the status they reap to Finish, which drains and closes the pipe and sets pid
 * to -1, so that later calls return the stored status.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lan
{

namespace
{

using Clock = std::chrono::steady_clock;
constexpr int kStopGraceMs = 2000;
constexpr int kReapStepMs = 10;

// Clamped to 0 because poll takes a negative timeout as "wait forever". Part milliseconds are cut
// off, so 0.4 ms left already counts as expired.
int Remaining(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

ChildProcess::ChildProcess(const std::string &ns, std::vector<std::string> argv)
{
    std::vector<std::string> full = {"ip", "netns", "exec", ns};
    full.insert(full.end(), argv.begin(), argv.end());
    std::vector<char *> cargs;
    // The pointers refer to the strings inside full, so full must not change between here and
    // execvp.
    for (auto &arg : full)
        cargs.push_back(arg.data());
    cargs.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        return;
    pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        // execvp returns only on failure. _exit then ends the forked copy without running the
        // test's exit handlers or flushing its inherited buffers a second time.
        execvp(cargs[0], cargs.data());
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(fds[1]);
    outFd = fds[0];
    if (pid < 0) {
        close(outFd);
        outFd = -1;
    }
}

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::running() const
{
    if (pid <= 0)
        return false;
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

bool ChildProcess::ReadAvailable(int timeoutMs)
{
    if (outFd < 0)
        return false;
    pollfd pfd{outFd, POLLIN, 0};
    if (poll(&pfd, 1, timeoutMs) <= 0)
        return false;
    char buffer[4096];
    const ssize_t got = read(outFd, buffer, sizeof buffer);
    // 0 means that every writer has closed the pipe. Both that and an error close our end, and
    // outFd of -1 tells WaitForLine to stop waiting.
    if (got <= 0) {
        close(outFd);
        outFd = -1;
        return false;
    }
    partial.append(buffer, static_cast<std::size_t>(got));
    std::size_t end;
    // One read can hold several lines or end inside one: "ab\ncd" adds the line "ab" and keeps
    // "cd" in partial for the next read.
    while ((end = partial.find('\n')) != std::string::npos) {
        lines.push_back(partial.substr(0, end));
        partial.erase(0, end + 1);
    }
    return true;
}

bool ChildProcess::WaitForLine(const std::string &contains, int timeoutMs, std::string *line)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // scanned survives between calls, so each search goes on after the last match. With the
        // lines a, b, a, waiting for "b" and then for "a" finds the third line, not the first.
        for (; scanned < lines.size(); ++scanned) {
            if (lines[scanned].find(contains) == std::string::npos)
                continue;
            if (line)
                *line = lines[scanned];
            ++scanned;
            return true;
        }
        const int left = Remaining(deadline);
        if (left == 0 || outFd < 0)
            return false;
        ReadAvailable(left);
    }
}

std::vector<std::string> ChildProcess::Lines()
{
    while (ReadAvailable(0)) {
    }
    return lines;
}

int ChildProcess::WaitForExit(int timeoutMs)
{
    if (pid <= 0)
        return exitStatus;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Remaining(deadline) == 0) {
            Stop();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kReapStepMs));
    }
    Finish(status);
    return exitStatus;
}

void ChildProcess::Finish(int status)
{
    // Output still in the pipe is collected before it is closed, so Lines also works after the
    // child has ended.
    Lines();
    if (outFd >= 0)
        close(outFd);
    outFd = -1;
    pid = -1;
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildProcess::Stop()
{
    if (pid <= 0)
        return exitStatus;
    kill(pid, SIGTERM);
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kStopGraceMs);
    pid_t reaped = 0;
    while ((reaped = waitpid(pid, &status, WNOHANG)) == 0 && Remaining(deadline) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(kReapStepMs));
    // 0 means the child outlived the grace period. SIGKILL cannot be caught, so the wait after it
    // needs no deadline.
    if (reaped == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    Finish(status);
    return exitStatus;
}

} // namespace lan
