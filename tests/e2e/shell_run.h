// tests/e2e/shell_run.h: one shell command run to its end, with what it
// wrote to stdout and its exit status, for tests of a program's command line.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace e2e {

struct ShellOutcome {
    int status = -1; // the exit status, or -1 where the command did not exit
    std::string output;
};

inline ShellOutcome RunShell(const std::string& command) {
    ShellOutcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace e2e
