/*
 * Checks how AtomicFile writes, reads, renames and cleans up, against real files, links, FIFOs and
 * devices in a folder that each test creates for itself. A write is judged from two sides: what
 * the result reports, and what is then found on disk, where the full list of names exposes a stray
 * temporary file. Failures are provoked through the file system itself, by a path that runs
 * through a file, a folder in the target's place or a size limit. The cleanup tests depend on the
 * process id inside a temporary file's name, which decides whether that file may be deleted.
 */
#include "engine/storage/atomic_file.h"

#include "tests/engine/storage_test_folder.h"

#include <csignal>
#include <ctime>
#include <gtest/gtest.h>
#include <regex>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using engine::AtomicFile;
using engine::ReadStatus;
using storage_test::Names;
using storage_test::ReadAll;
using storage_test::TempFolder;
using storage_test::UnwritableFolder;
using storage_test::WriteAll;
namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(AtomicFile, WriteCreatesAndReplacesLeavingOnlyTheTarget) {
    TempFolder folder;
    const fs::path target = folder / "book.json";

    auto first = AtomicFile::Write(target, "first");
    ASSERT_TRUE(first) << first.error;
    EXPECT_EQ(first.path, target);
    EXPECT_EQ(ReadAll(target), "first");

    // The contents go from 5 bytes to 200000 and then to none, so both a longer and a shorter
    // replacement are covered. The different last byte makes a cut-off tail show up in the
    // comparison.
    std::string big(200000, 'x');
    big.back() = '!';
    ASSERT_TRUE(AtomicFile::Write(target, big));
    EXPECT_EQ(ReadAll(target), big);

    ASSERT_TRUE(AtomicFile::Write(target, ""));
    EXPECT_EQ(ReadAll(target), "");
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"book.json"});
}

TEST(AtomicFile, ReplacingKeepsThePermissionBits) {
    TempFolder folder;
    const fs::path target = folder / "prefs.json";
    WriteAll(target, "old");
    // Mode 0640 is neither the 0644 that a new file gets under the common umask of 022 nor the
    // 0600 of a private temporary file, so a replacement that doesn't copy the old mode is
    // noticed.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_TRUE(AtomicFile::Write(target, "new"));
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(AtomicFile, WriteIntoAFolderThatCannotExistFailsWithAReason) {
    TempFolder folder;
    UnwritableFolder unwritable(folder.path());

    auto result = AtomicFile::Write(unwritable.path() / "prefs.json", "data");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("cannot create a temporary file"), std::string::npos)
        << result.error;
    // The system's own reason must follow the failed step in the message, so both parts are looked
    // for.
    EXPECT_NE(result.error.find("Not a directory"), std::string::npos) << result.error;
}

TEST(AtomicFile, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
    TempFolder folder;
    // A folder in the target's place: everything up to the rename works.
    const fs::path target = folder / "prefs.json";
    fs::create_directory(target);
    // rename(2) refuses to put a regular file over a directory. The file inside shows afterwards
    // that the folder was not emptied or replaced to make way.
    WriteAll(target / "inside", "keep");

    auto result = AtomicFile::Write(target, "data");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("cannot rename"), std::string::npos) << result.error;
    EXPECT_EQ(ReadAll(target / "inside"), "keep");
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"prefs.json"});
}

// A full disk, as root can meet it too: the file size limit makes the write of
// the temporary file fail part way, like ENOSPC. The limit would also bind the
// test runner, so the write runs in a child process.
TEST(AtomicFile, AWriteThatRunsOutOfSpaceLeavesTheOldFileUntouched) {
    TempFolder folder;
    const fs::path target = folder / "prefs.json";
    WriteAll(target, "the old contents");

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills a process that writes past its limit. Ignored, it lets the
        // write fail with an error code that the code under test can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 64 bytes, so the 100000-byte contents can't fit. The 16
        // bytes of old contents were written by the parent and are not affected.
        rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        auto result = AtomicFile::Write(target, std::string(100000, 'n'));
        // A failed expectation in the child would stay in the child's memory, so the verdict
        // travels as an exit code: 0 for a reported write failure, 1 for anything else, 2 when the
        // limit could not be set. _exit also skips destructors, which keeps the child's copy of
        // the TempFolder from cleaning up the folder the parent still inspects.
        bool reported = !result && result.error.find("cannot write") != std::string::npos;
        ::_exit(reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only after a normal exit; a child killed by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with a reason";
    EXPECT_EQ(ReadAll(target), "the old contents");
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"prefs.json"});
}

TEST(AtomicFile, ReadTellsMissingFromUnreadable) {
    TempFolder folder;
    WriteAll(folder / "empty", "");
    // The s suffix keeps all three bytes. As a plain literal the text would end at the zero byte
    // and become just "a".
    WriteAll(folder / "text", "a\0b"s);
    fs::create_directory(folder / "folder");
    WriteAll(folder / "file", "x");

    EXPECT_EQ(AtomicFile::Read(folder / "absent").status, ReadStatus::Missing);
    // Here the system's error is "not a directory" rather than "no such file", yet the answer is
    // the same: nothing exists at that path.
    EXPECT_EQ(AtomicFile::Read(folder / "file" / "child").status, ReadStatus::Missing);

    auto empty = AtomicFile::Read(folder / "empty");
    EXPECT_EQ(empty.status, ReadStatus::Ok);
    EXPECT_EQ(empty.bytes, "");
    auto text = AtomicFile::Read(folder / "text");
    EXPECT_EQ(text.status, ReadStatus::Ok);
    EXPECT_EQ(text.bytes, "a\0b"s);

    auto dir = AtomicFile::Read(folder / "folder");
    EXPECT_EQ(dir.status, ReadStatus::Failed);
    EXPECT_EQ(dir.error, "Is a directory");
}

// Nothing but a regular file is read, and the open never waits: a FIFO with
// no writer, a device that never ends and a socket all fail at once, with a
// reason; so does a file larger than the reader's limit.
TEST(AtomicFile, ReadTakesOnlyRegularFilesUpToItsLimit) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero");
    fs::create_symlink("/dev/null", folder / "null");
    fs::create_symlink(folder / "fifo", folder / "link-to-fifo");
    WriteAll(folder / "big", std::string(5000, 'x'));
    // The limit is inclusive: 4096 bytes pass a limit of 4096, while 5000 bytes fail it and pass
    // under 1 MiB.
    WriteAll(folder / "exact", std::string(4096, 'x'));
    struct Case {
        const char* name;
        std::size_t limit;
        ReadStatus status;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"fifo", 1 << 20, ReadStatus::Failed, "not a regular file but a FIFO"},
        {"link-to-fifo", 1 << 20, ReadStatus::Failed, "not a regular file but a FIFO"},
        {"zero", 1 << 20, ReadStatus::Failed, "not a regular file but a character device"},
        {"null", 1 << 20, ReadStatus::Failed, "not a regular file but a character device"},
        {"big", 4096, ReadStatus::Failed, "larger than the 4096 bytes it may hold"},
        {"big", 1 << 20, ReadStatus::Ok, ""},
        {"exact", 4096, ReadStatus::Ok, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = AtomicFile::Read(folder / c.name, c.limit);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.error, c.error);
        if (c.status == ReadStatus::Failed) {
            // A refused file hands back no partial contents, even when it was refused for its
            // size.
            EXPECT_TRUE(read.bytes.empty());
        }
    }
    EXPECT_EQ(AtomicFile::Read(folder / "big", std::size_t{3} << 20).status, ReadStatus::Ok);
    // With a 3 MiB limit the device is still refused for its kind, not its size, and here it is
    // named directly instead of through a link.
    auto large = AtomicFile::Read("/dev/zero", std::size_t{3} << 20);
    EXPECT_EQ(large.error, "not a regular file but a character device");
}

TEST(AtomicFile, MoveAsideRenamesBesideWithTheTimeAndNeverReplaces) {
    TempFolder folder;
    const fs::path target = folder / "prefs.json";
    // 2024-03-05 06:07:08 local time.
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 6;
    local.tm_min = 7;
    local.tm_sec = 8;
    // -1 lets mktime work out whether daylight saving applies. A fixed 0 could shift the hour, and
    // so the expected name, in some time zones.
    local.tm_isdst = -1;
    auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    const std::string stem = (folder / "prefs.json.damaged-20240305-060708").string();

    std::vector<std::string> moved;
    // The same time is passed on each round, so the second and third names collide with earlier
    // copies and must get -1 and -2.
    for (std::string contents : {"one", "two", "three"}) {
        WriteAll(target, contents);
        auto result = AtomicFile::MoveAside(target, when);
        ASSERT_TRUE(result) << result.error;
        moved.push_back(result.path.string());
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(ReadAll(result.path), contents);
    }
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(moved, (std::vector<std::string>{stem, stem + "-1", stem + "-2"}));

    WriteAll(target, "now");
    // Without a given time the exact name can't be known in advance, so its shape is checked, with
    // the counter optional.
    auto now = AtomicFile::MoveAside(target);
    ASSERT_TRUE(now);
    EXPECT_TRUE(std::regex_match(now.path.filename().string(),
                                 std::regex(R"(prefs\.json\.damaged-\d{8}-\d{6}(-\d+)?)")))
        << now.path;

    auto absent = AtomicFile::MoveAside(folder / "absent.json");
    EXPECT_FALSE(absent);
    EXPECT_NE(absent.error.find("No such file"), std::string::npos) << absent.error;
}

TEST(AtomicFile, RemoveLeftoversTakesOnlyThatTargetsTemporaryFiles) {
    TempFolder folder;
    const std::string dead = std::to_string(storage_test::DeadProcessId());
    // The first element and the last are spelled as std::string because a braced list in a
    // range-for needs one common type. Two names are leftovers of this target; the others are the
    // target itself, another target's temporary file and a damaged copy, which must stay.
    for (std::string name : {std::string("prefs.json"), ".prefs.json.tmp-" + dead + "-0",
                             ".prefs.json.tmp-" + dead + "-4", ".other.json.tmp-" + dead + "-0",
                             std::string("prefs.json.damaged-20240101-000000")})
        WriteAll(folder / name, "x");

    AtomicFile::RemoveLeftovers(folder / "prefs.json");
    EXPECT_EQ(Names(folder.path()),
              (std::set<std::string>{"prefs.json", ".other.json.tmp-" + dead + "-0",
                                     "prefs.json.damaged-20240101-000000"}));
}

// Another process that is still running may be halfway through a save: its
// file is its own. Only this process's id (an earlier run that had it) and
// the ids of ended processes mark leftovers.
TEST(AtomicFile, RemoveLeftoversLeavesTheFilesOfRunningProcesses) {
    TempFolder folder;
    // The parent process serves as a running process other than this one, with no need to start a
    // child.
    const std::string running = std::to_string(::getppid());
    const std::string dead = std::to_string(storage_test::DeadProcessId());
    const std::string own = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool kept;
    };
    // A name that doesn't yield a usable id and a trailing number is kept, since its owner can't
    // be established. The twenty-digit id is larger than a 64-bit integer can hold (at most
    // 18446744073709551615).
    const std::vector<Case> cases = {
        {".prefs.json.tmp-" + running + "-0", true},
        {".prefs.json.tmp-" + dead + "-0", false},
        {".prefs.json.tmp-" + own + "-3", false},
        {".prefs.json.tmp-notanid-0", true},
        {".prefs.json.tmp-" + dead, true},
        {".prefs.json.tmp-99999999999999999999-0", true},
    };
    // The files all exist before the single cleanup call, so one pass has to tell them apart.
    for (const auto& c : cases)
        WriteAll(folder / c.name, "x");
    AtomicFile::RemoveLeftovers(folder / "prefs.json");
    const auto names = Names(folder.path());
    for (const auto& c : cases)
        EXPECT_EQ(names.contains(c.name), c.kept) << c.name;
}

} // namespace
