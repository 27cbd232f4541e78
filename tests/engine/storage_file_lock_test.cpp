// The lock that processes sharing one stored file take for each save: a
// process saving back to back must not keep another one out until its
// patience runs out and its save fails.
#include "engine/storage/file_lock.h"

#include "tests/engine/storage_test_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::FileLock;
using storage_test::TempFolder;

TEST(FileLock, AWriterSavingBackToBackLetsAWaitingOneHaveItsTurn) {
    TempFolder folder;
    const auto target = folder / "book.json";
    pid_t busy = ::fork();
    ASSERT_GE(busy, 0);
    if (busy == 0) {
        // Takes the lock again as soon as it lets go, holding it for each
        // "save" as a slow disk would.
        FileLock lock(target);
        for (;;) {
            auto held = lock.Acquire();
            if (held) lock.MarkWritten();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Ended however the test ends, so a failed check leaves no process behind.
    struct Ender {
        pid_t child;
        ~Ender() {
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
        }
    } ender{busy};
    FileLock lock(target);
    while (lock.Writes() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int save = 0; save < 5; ++save) {
        std::uint64_t written = 0;
        {
            auto held = lock.Acquire();
            ASSERT_TRUE(held) << "save " << save << ": " << held.Error();
            written = lock.MarkWritten();
        }
        // The busy writer saves again before this one asks for its next turn.
        while (lock.Writes() == written)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace
