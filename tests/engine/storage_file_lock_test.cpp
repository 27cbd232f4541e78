// The lock that processes sharing one stored file take for each save: a
// process saving back to back must not keep another one out until its
// patience runs out and its save fails.
#include "engine/storage/file_lock.h"

#include "tests/engine/storage_test_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::FileLock;
using storage_test::TempFolder;
namespace fs = std::filesystem;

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

// Whatever holds the lock file's name, saving works and the processes share
// one lock: something the game cannot use there is kept aside (never
// deleted, never written through) and a lock file made in its place.
TEST(FileLock, WhatCannotBeUsedAtItsNameIsKeptAsideAndReplaced) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& lock, const fs::path& elsewhere)> plant;
    };
    const std::vector<Case> cases = {
        {"a link to a file",
         [](const fs::path& lock, const fs::path& elsewhere) {
             storage_test::WriteAll(elsewhere, "precious");
             fs::create_symlink(elsewhere, lock);
         }},
        {"a link to nothing",
         [](const fs::path& lock, const fs::path& elsewhere) {
             fs::create_symlink(elsewhere, lock);
         }},
        {"a folder",
         [](const fs::path& lock, const fs::path&) {
             fs::create_directory(lock);
             storage_test::WriteAll(lock / "inside", "kept");
         }},
        {"a FIFO", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path target = folder / "book.json";
        const fs::path lockFile = FileLock::PathFor(target);
        const fs::path elsewhere = folder / "elsewhere";
        c.plant(lockFile, elsewhere);
        FileLock lock(target);
        ASSERT_TRUE(lock.Usable()) << lock.Problem();
        {
            auto held = lock.Acquire();
            ASSERT_TRUE(held) << held.Error();
            lock.MarkWritten();
        }
        FileLock other(target);
        EXPECT_EQ(other.Writes(), 1u) << "one lock for both";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lockFile)));
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(storage_test::ReadAll(elsewhere), "precious");
        }
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            aside += entry.path().filename().string().starts_with(".book.json.lock.damaged-");
        EXPECT_EQ(aside, 1) << "what was there is kept";
    }
}

// A lock file left by a run as another user (one `sudo` run): the player's
// own game cannot open it, so it is kept aside and replaced, as the folder
// is the player's; in a folder that is not, the lock says why it cannot
// be had.
TEST(FileLock, AnotherUsersLockFileIsReplacedWhereTheFolderAllows) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to leave a file of another user";
    for (const bool folderIsTheirs : {true, false}) {
        SCOPED_TRACE(folderIsTheirs ? "the player's folder" : "a folder of root's");
        TempFolder folder;
        const fs::path target = folder / "prefs.json";
        storage_test::WriteAll(FileLock::PathFor(target), std::string(8, '\0'));
        ::chmod(FileLock::PathFor(target).c_str(), 0644);
        if (folderIsTheirs) {
            ASSERT_EQ(::chown(folder.path().c_str(), 65534, 65534), 0);
        }
        ::chmod(folder.path().c_str(), 0755);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            FileLock lock(target);
            auto held = lock.Acquire();
            if (folderIsTheirs) ::_exit(held ? 0 : 1);
            ::_exit(!held && held.Error().find("Permission denied") != std::string::npos ? 0 : 2);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
}

// A lock file cut short, filled with junk, replaced by a copy or removed
// while processes have it open: none of them faults (a mapped count cut
// short would kill it with SIGBUS), they still exclude each other, and each
// sees the other's writes.
TEST(FileLock, ALockFileCutReplacedOrDamagedKeepsTheProcessesTogether) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> harm;
    };
    const std::vector<Case> cases = {
        {"cut to 0 bytes", [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"cut to 3 bytes", [](const fs::path& p) { fs::resize_file(p, 3); }},
        {"junk written over it",
         [](const fs::path& p) {
             const int fd = ::open(p.c_str(), O_WRONLY);
             ASSERT_EQ(::write(fd, "junk junk junk", 14), 14);
             ::close(fd);
         }},
        {"replaced by a copy",
         [](const fs::path& p) {
             fs::copy_file(p, p.string() + ".copy");
             fs::rename(p.string() + ".copy", p);
         }},
        {"removed", [](const fs::path& p) { fs::remove(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path target = folder / "book.json";
        FileLock first(target), second(target);
        {
            auto held = first.Acquire();
            first.MarkWritten();
        }
        const std::uint64_t seen = second.Writes();
        second.TakeRenewed();
        c.harm(FileLock::PathFor(target));

        std::uint64_t written = 0;
        {
            auto held = first.Acquire();
            ASSERT_TRUE(held) << held.Error();
            auto meanwhile = second.Acquire(std::chrono::milliseconds(20));
            EXPECT_FALSE(meanwhile) << "still one lock";
            written = first.MarkWritten();
        }
        const std::uint64_t now = second.Writes();
        EXPECT_TRUE(now != seen || second.TakeRenewed()) << "the second sees news";
        EXPECT_EQ(now, written);
        {
            auto held = second.Acquire();
            ASSERT_TRUE(held) << held.Error();
            written = second.MarkWritten();
        }
        EXPECT_EQ(first.Writes(), written) << "and the first sees the second's";
    }
}

} // namespace
