// camsim must refuse to start anywhere but inside the virtual LAN. It exits
// before it opens any socket, so this test runs safely outside the LAN.
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The exit code stays -1 when the pipe could not be made or a signal ended camsim, so neither case
// can pass for the expected 2.
struct Outcome {
    int exitCode = -1;
    std::string errors;
};

Outcome RunCamsim(const char *lanVariable)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        if (lanVariable)
            setenv("PORTICO_LAN", lanVariable, 1);
        else
            unsetenv("PORTICO_LAN");
        execl(CAMSIM_PROGRAM, CAMSIM_PROGRAM, "--smart", "1", static_cast<char *>(nullptr));
        // Reached only when execl fails; 127 then differs from the 2 the test expects.
        _exit(127);
    }
    // While the parent holds a write end, read never reports the end of the data and the loop
    // below would hang.
    close(pipeFds[1]);
    Outcome outcome;
    char buffer[512];
    ssize_t got;
    // Read before waitpid: a child blocked on a full pipe would never exit.
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        outcome.errors.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(CamsimGuard, RefusesOutsideTheVirtualLan)
{
    for (const char *lan : {static_cast<const char *>(nullptr), "", "ptc-no-such-lan"}) {
        const Outcome outcome = RunCamsim(lan);
        EXPECT_EQ(outcome.exitCode, 2) << (lan ? lan : "unset");
        EXPECT_NE(outcome.errors.find("refusing to run outside the virtual LAN"), std::string::npos)
            << outcome.errors;
    }
}

} // namespace
