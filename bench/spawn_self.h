// bench/spawn_self.h: running this benchmark program again as a child, for
// the figures that need a fresh process (a cold start, the peak memory).
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace bench_child {

struct Child {
    pid_t pid = 0;
    // The read end of the child's standard output; the caller closes it.
    int output = -1;
    // Taken just before the process is made, so a timing covers the whole
    // start of the child and none of the parent's setting up.
    std::chrono::steady_clock::time_point start;
};

// Starts this program with `args` after its name and its standard output on
// a pipe. False when the pipe or the process could not be made.
inline bool SpawnSelf(std::vector<std::string> args, Child& child) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    std::string self = "/proc/self/exe";
    std::vector<char*> argv{self.data()};
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    child.start = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&child.pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    if (rc != 0) {
        close(pipefd[0]);
        return false;
    }
    child.output = pipefd[0];
    return true;
}

} // namespace bench_child
