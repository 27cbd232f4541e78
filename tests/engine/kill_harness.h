// tests/engine/kill_harness.h: killing a process in the middle of a save, for
// the tests that prove a save is never torn. The child saves in a loop and
// writes each value it has saved to a pipe; the test kills it with SIGKILL at a
// seeded moment and learns the last value it confirmed.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace kill_harness {

// Forks a child that runs `saveForever(confirmations)`, which never returns.
// Lets it confirm a seeded number of saves from 1 to `mostSaves`, waits a
// seeded pause of up to `mostPauseMicroseconds` so the kill lands somewhere
// inside a later save, kills it, and leaves in `confirmed` the last value it
// confirmed. Wrap the call in ASSERT_NO_FATAL_FAILURE.
template <class SaveForever>
void KillMidSave(std::mt19937& random, int mostSaves, unsigned mostPauseMicroseconds,
                 int& confirmed, SaveForever saveForever) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        saveForever(pipeEnds[1]);
        ::_exit(2);
    }
    ::close(pipeEnds[1]);

    const int wanted = std::uniform_int_distribution<int>(1, mostSaves)(random);
    int value = 0;
    for (int i = 0; i < wanted; ++i)
        if (::read(pipeEnds[0], &value, sizeof value) == sizeof value) confirmed = value;
    ::usleep(std::uniform_int_distribution<unsigned>(0, mostPauseMicroseconds)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
    while (::read(pipeEnds[0], &value, sizeof value) == sizeof value)
        confirmed = value;
    ::close(pipeEnds[0]);
}

} // namespace kill_harness
