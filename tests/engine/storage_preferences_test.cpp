#include "engine/storage/preferences.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/engine/storage_test_folder.h"

#include <climits>
#include <csignal>
#include <fmt/format.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/file.h>
#include <sys/wait.h>

namespace {

using engine::LogCapture;
using engine::Preferences;
using engine::PreferenceValue;
using storage_test::DeadProcessId;
using storage_test::FillDisk;
using storage_test::FrozenFolder;
using storage_test::MountSmallDisk;
using storage_test::Names;
using storage_test::ReadAll;
using storage_test::TempFolder;
using storage_test::UnwritableFolder;
using storage_test::WriteAll;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
namespace fs = std::filesystem;

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override { Preferences::ResetForTests(); }
    void TearDown() override { Preferences::ResetForTests(); }

    // A new run of the game reading what the last one left.
    void Reopen() {
        Preferences::ResetForTests();
        Preferences::Open(folder.path());
    }

    fs::path File() const { return folder / "prefs.json"; }

    // The next case of a table: a closed store, no log, no damaged copies.
    void StartOver() {
        Preferences::ResetForTests();
        log.Clear();
        for (const auto& name : DamagedCopies())
            fs::remove(folder / name);
    }

    // The names in the folder that are damaged copies of the file.
    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> copies;
        for (const auto& name : Names(folder.path()))
            if (name.starts_with("prefs.json.damaged-")) copies.push_back(name);
        return copies;
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(PreferencesTest, ReadsAnswerDefaultsUntilWritten) {
    Preferences::Open(folder.path());
    EXPECT_EQ(Preferences::GetInt("Stars", 7), 7);
    EXPECT_EQ(Preferences::GetInt("Stars"), 0);
    EXPECT_EQ(Preferences::GetString("Name", "nobody"), "nobody");
    EXPECT_FALSE(Preferences::HasKey("Stars"));
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
    EXPECT_FALSE(fs::exists(File())) << "opening alone writes nothing";
}

TEST_F(PreferencesTest, AKeyHoldsOneValueOfEitherKind) {
    Preferences::SetInt("Stars", 3);
    Preferences::SetString("Name", "Ada");
    EXPECT_EQ(Preferences::GetInt("Stars", -1), 3);
    EXPECT_EQ(Preferences::GetString("Name"), "Ada");
    // The other kind's reads answer their default.
    EXPECT_EQ(Preferences::GetString("Stars", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("Name", -1), -1);

    Preferences::SetString("Stars", "many");
    EXPECT_TRUE(Preferences::HasKey("Stars"));
    EXPECT_EQ(Preferences::GetInt("Stars", -1), -1);
    EXPECT_EQ(Preferences::GetString("Stars"), "many");

    Preferences::DeleteKey("Stars");
    EXPECT_FALSE(Preferences::HasKey("Stars"));
    EXPECT_TRUE(Preferences::HasKey("Name"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("Name"));
    EXPECT_THAT(Preferences::Entries(), IsEmpty());
}

TEST_F(PreferencesTest, EntriesAreSortedByKey) {
    Preferences::SetInt("b", 2);
    Preferences::SetString("a", "x");
    Preferences::SetInt("Lock_10", 0);
    Preferences::SetInt("Lock_2", 1);
    EXPECT_THAT(Preferences::Entries(),
                ElementsAre(std::pair<const std::string, PreferenceValue>{"Lock_10", 0},
                            std::pair<const std::string, PreferenceValue>{"Lock_2", 1},
                            std::pair<const std::string, PreferenceValue>{"a", "x"},
                            std::pair<const std::string, PreferenceValue>{"b", 2}));
}

TEST_F(PreferencesTest, ValuesSurviveTheNextRun) {
    Preferences::Open(folder.path());
    Preferences::SetInt("min", INT_MIN);
    Preferences::SetInt("max", INT_MAX);
    Preferences::SetInt("zero", 0);
    Preferences::SetString("quoted", "say \"hi\"\n\\ \u00e9\u6f22");
    Preferences::SetString("", "empty key");
    Preferences::SetString("empty", "");
    Preferences::FlushIfDirty();
    const auto written = Preferences::Entries();

    Reopen();
    EXPECT_EQ(Preferences::Entries(), written);
    EXPECT_THAT(log.ErrorLines(), IsEmpty());

    auto document = nlohmann::json::parse(ReadAll(File()));
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["ints"]["max"], INT_MAX);
    EXPECT_EQ(document["strings"]["empty"], "");
}

TEST_F(PreferencesTest, AFrameOfWritesIsOneSave) {
    Preferences::Open(folder.path());
    for (int i = 0; i < 100; ++i)
        Preferences::SetInt(fmt::format("Star_{}", i), i);
    Preferences::SetString("Name", "Ada");
    Preferences::FlushIfDirty();
    EXPECT_EQ(Preferences::SaveCount(), 1);

    Reopen();
    EXPECT_EQ(Preferences::GetInt("Star_99"), 99);
    EXPECT_EQ(Preferences::Entries().size(), 101u);
}

TEST_F(PreferencesTest, NoSaveWhenNothingChanged) {
    Preferences::Open(folder.path());
    Preferences::SetInt("Stars", 3);
    Preferences::SetString("Name", "Ada");
    Preferences::FlushIfDirty();
    ASSERT_EQ(Preferences::SaveCount(), 1);

    Preferences::FlushIfDirty();
    Preferences::SetInt("Stars", 3);
    Preferences::SetString("Name", "Ada");
    Preferences::DeleteKey("absent");
    Preferences::FlushIfDirty();
    EXPECT_EQ(Preferences::SaveCount(), 1);

    // Back and forth within a frame is still a change since the last save.
    Preferences::SetInt("Stars", 4);
    Preferences::SetInt("Stars", 3);
    Preferences::FlushIfDirty();
    EXPECT_EQ(Preferences::SaveCount(), 2);

    Preferences::DeleteAll();
    Preferences::FlushIfDirty();
    Preferences::DeleteAll();
    Preferences::FlushIfDirty();
    EXPECT_EQ(Preferences::SaveCount(), 3);
    Reopen();
    EXPECT_THAT(Preferences::Entries(), IsEmpty());
}

TEST_F(PreferencesTest, CloseSavesWhatIsPending) {
    Preferences::Open(folder.path());
    Preferences::SetInt("Coins", 5);
    Preferences::Close();
    EXPECT_EQ(Preferences::GetInt("Coins", -1), -1) << "closed: nothing left in memory";

    Preferences::Open(folder.path());
    EXPECT_EQ(Preferences::GetInt("Coins"), 5);
}

TEST_F(PreferencesTest, UnreadableFilesAreKeptBesideAndTheGameStartsFromDefaults) {
    struct Case {
        const char* what;
        std::string contents;
        std::string reason;
    };
    const std::string valid = R"({"version": 1, "ints": {"Stars": 12}, "strings": {"a": "b"}})";
    const std::vector<Case> cases = {
        {"empty", "", "is empty"},
        {"not JSON", "Stars=12", "is not valid JSON (parse error at line 1, column 1"},
        {"truncated", valid.substr(0, valid.size() / 2), "is not valid JSON (parse error"},
        {"an array", "[1, 2]", "has an unexpected shape (the top level is not an object)"},
        {"no version", R"({"ints": {}})", "has an unexpected shape (no integer \"version\")"},
        {"a text version", R"({"version": "1"})", "has an unexpected shape (no integer"},
        {"version zero", R"({"version": 0})", "has an unexpected shape (format version 0)"},
        {"a future version", R"({"version": 2, "ints": {"Stars": 12}})",
         "was written by a newer version of the game (format version 2, this one reads 1)"},
        {"ints as a list", R"({"version": 1, "ints": [1]})",
         "has an unexpected shape (\"ints\" is not an object)"},
        {"a text in ints", R"({"version": 1, "ints": {"Stars": "12"}})",
         "has an unexpected shape (\"ints\".\"Stars\" is not an integer)"},
        {"a fraction", R"({"version": 1, "ints": {"Stars": 1.5}})",
         "has an unexpected shape (\"ints\".\"Stars\" is not an integer)"},
        {"too large", R"({"version": 1, "ints": {"Stars": 2147483648}})",
         "holds a value outside the 32-bit range (\"ints\".\"Stars\" = 2147483648)"},
        {"a number beyond any type", R"({"version": 1, "ints": {"Stars": 1e99999}})",
         "is not valid JSON (number overflow"},
        {"too small", R"({"version": 1, "ints": {"Stars": -2147483649}})",
         "holds a value outside the 32-bit range (\"ints\".\"Stars\" = -2147483649)"},
        {"a number in strings", R"({"version": 1, "strings": {"Name": 3}})",
         "has an unexpected shape (\"strings\".\"Name\" is not a string)"},
        {"a key of both kinds", R"({"version": 1, "ints": {"k": 1}, "strings": {"k": "1"}})",
         "has an unexpected shape (\"k\" is both an integer and a string)"},
        // A general reader keeps the last of two values without a word: here an
        // empty second "ints" would drop every star.
        {"ints twice", R"({"version": 1, "ints": {"Stars": 12, "Level": 5}, "ints": {}})",
         "repeats the key \"ints\" at the top level"},
        {"version twice", R"({"version": 1, "version": 1})",
         "repeats the key \"version\" at the top level"},
        {"a key twice in ints", R"({"version": 1, "ints": {"Stars": 12, "Stars": 0}})",
         "repeats the key \"Stars\" in \"ints\""},
        {"a key twice in strings", R"({"version": 1, "strings": {"a": "b", "a": ""}})",
         "repeats the key \"a\" in \"strings\""},
        {"a key twice, once not an integer",
         R"({"version": 1, "ints": {"Stars": "x", "Stars": 1}})",
         "repeats the key \"Stars\" in \"ints\""},
        {"the first repeat named", R"({"version": 1, "ints": {"b": 1, "b": 2, "a": 1, "a": 2}})",
         "repeats the key \"b\" in \"ints\""},
        {"not JSON beats a repeat", R"({"version": 1, "version": 1, )",
         "is not valid JSON (parse error"},
        {"nested deep",
         R"({"version": 1, "more": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "is nested deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        WriteAll(File(), c.contents);

        Preferences::Open(folder.path());
        EXPECT_THAT(Preferences::Entries(), IsEmpty());
        auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadAll(folder / copies[0]), c.contents) << "kept byte for byte";
        EXPECT_FALSE(fs::exists(File()));
        ASSERT_EQ(log.ErrorLines().size(), 1u);
        const std::string& line = log.ErrorLines()[0];
        EXPECT_TRUE(line.starts_with("Preferences: " + File().string() + " " + c.reason)) << line;
        EXPECT_TRUE(line.ends_with("; kept as " + (folder / copies[0]).string() +
                                   "; starting from defaults"))
            << line;

        // Playing on saves a fresh file and leaves the copy alone.
        Preferences::SetInt("Stars", 1);
        Preferences::FlushIfDirty();
        Reopen();
        EXPECT_EQ(Preferences::GetInt("Stars"), 1);
        EXPECT_EQ(DamagedCopies(), copies);
    }
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
    fs::create_directory(File());
    WriteAll(File() / "inside", "x");
    Preferences::Open(folder.path());
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_THAT(log.ErrorLines()[0], HasSubstr("cannot be read (Is a directory); kept as"));
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadAll(folder / copies[0] / "inside"), "x");
}

// The folder cannot be written, even by root: its path runs through a file.
TEST_F(PreferencesTest, AFailingSaveIsReportedOnceAndTheValuesWaitInMemory) {
    UnwritableFolder data(folder.path());
    Preferences::Open(data.path());
    EXPECT_THAT(log.ErrorLines(), IsEmpty());

    Preferences::SetInt("Stars", 1);
    Preferences::FlushIfDirty();
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    const std::string file = (data.path() / "prefs.json").string();
    EXPECT_EQ(log.ErrorLines()[0],
              "Preferences: cannot save " + file + " (cannot open the lock file " +
                  (data.path() / ".prefs.json.lock").string() +
                  ": Not a directory); keeping the values in memory and trying again with the "
                  "next change");

    for (int frame = 2; frame <= 5; ++frame) {
        Preferences::SetInt("Stars", frame);
        Preferences::FlushIfDirty();
    }
    Preferences::SetString("Name", "Ada");
    Preferences::FlushIfDirty();
    EXPECT_EQ(log.ErrorLines().size(), 1u) << "one line, not one per frame";
    EXPECT_EQ(Preferences::GetInt("Stars"), 5);
    EXPECT_EQ(Preferences::SaveCount(), 6);

    // Without a change there is no new attempt, even once the folder is back.
    data.Fix();
    Preferences::FlushIfDirty();
    EXPECT_EQ(Preferences::SaveCount(), 6);
    EXPECT_FALSE(fs::exists(file));

    // The next change saves everything kept in memory.
    Preferences::SetInt("Coins", 9);
    Preferences::FlushIfDirty();
    EXPECT_EQ(log.ErrorLines().size(), 1u);
    Preferences::ResetForTests();
    Preferences::Open(data.path());
    EXPECT_EQ(Preferences::GetInt("Stars"), 5);
    EXPECT_EQ(Preferences::GetString("Name"), "Ada");
    EXPECT_EQ(Preferences::GetInt("Coins"), 9);

    // A failure after a success is news again.
    data.Break();
    Preferences::SetInt("Coins", 10);
    Preferences::FlushIfDirty();
    Preferences::SetInt("Coins", 11);
    Preferences::FlushIfDirty();
    EXPECT_EQ(log.ErrorLines().size(), 2u);
}

TEST_F(PreferencesTest, CloseMakesOneLastAttemptAfterAFailedSave) {
    UnwritableFolder data(folder.path());
    Preferences::Open(data.path());
    Preferences::SetInt("Stars", 3);
    Preferences::FlushIfDirty();
    ASSERT_EQ(log.ErrorLines().size(), 1u);

    data.Fix();
    Preferences::Close();
    Preferences::Open(data.path());
    EXPECT_EQ(Preferences::GetInt("Stars"), 3);
    EXPECT_EQ(log.ErrorLines().size(), 1u);
}

TEST_F(PreferencesTest, CloseSaysWhenTheLastChangesAreLost) {
    UnwritableFolder data(folder.path());
    Preferences::Open(data.path());
    Preferences::SetInt("Stars", 3);
    Preferences::Close();
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_THAT(log.ErrorLines()[0], HasSubstr("closing with the last changes unsaved"));
}

// When the unreadable file cannot even be renamed, saving would destroy it:
// it stays where it is until it can be moved aside.
TEST_F(PreferencesTest, AnUnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    WriteAll(File(), "{broken");
    FrozenFolder frozen(folder.path());
    if (!frozen.Freeze()) GTEST_SKIP() << "no way to freeze a folder here";

    Preferences::Open(folder.path());
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_THAT(log.ErrorLines()[0], HasSubstr("cannot move it aside"));
    EXPECT_THAT(log.ErrorLines()[0], HasSubstr("left in place and not overwritten"));
    Preferences::SetInt("Stars", 2);
    Preferences::FlushIfDirty();
    EXPECT_EQ(ReadAll(File()), "{broken");
    EXPECT_EQ(log.ErrorLines().size(), 2u);

    frozen.Thaw();
    Preferences::SetInt("Stars", 3);
    Preferences::FlushIfDirty();
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadAll(folder / copies[0]), "{broken");
    Reopen();
    EXPECT_EQ(Preferences::GetInt("Stars"), 3);
}

TEST_F(PreferencesTest, OpeningClearsTemporaryFilesOfAnInterruptedSave) {
    // The writer's id is that of a process that has ended: a fixed number
    // could be a process running on this machine, whose file is its own.
    WriteAll(folder / (".prefs.json.tmp-" + std::to_string(DeadProcessId()) + "-0"),
             R"({"version": 1, "ints": {"Stars": 9}})");
    Preferences::SetInt("before open", 1);
    Preferences::Open(folder.path());
    EXPECT_THAT(Names(folder.path()), IsEmpty());
    EXPECT_THAT(Preferences::Entries(), IsEmpty());
}

// Runs `body` in a child process, as another copy of the game on the same
// folder would, and answers its exit status.
template <class Body>
pid_t InAnotherProcess(Body body) {
    pid_t child = ::fork();
    if (child == 0) {
        Preferences::ResetForTests();
        body();
        Preferences::Close();
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    return child;
}

int ExitStatus(pid_t child) {
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + status;
}

// Three processes save their own keys every "frame" and one shared key: each
// save merges into what the others left, so every key of every writer is
// there at the end (the shared key holds whichever came last).
TEST_F(PreferencesTest, ProcessesSavingIntoOneFolderEraseNothingOfEachOther) {
    constexpr int kFrames = 150;
    auto writer = [this](int id) {
        Preferences::Open(folder.path());
        for (int frame = 0; frame < kFrames; ++frame) {
            Preferences::SetInt(fmt::format("Star_{}", id * 1000 + frame), frame % 3 + 1);
            Preferences::SetInt("Stars", id);
            Preferences::FlushIfDirty();
        }
    };
    pid_t first = InAnotherProcess([&] { writer(1); });
    pid_t second = InAnotherProcess([&] { writer(2); });
    writer(3);
    Preferences::Close();
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(ExitStatus(second), 0);

    Reopen();
    for (int id = 1; id <= 3; ++id)
        for (int frame = 0; frame < kFrames; ++frame)
            ASSERT_EQ(Preferences::GetInt(fmt::format("Star_{}", id * 1000 + frame)), frame % 3 + 1)
                << "writer " << id << ", frame " << frame;
    EXPECT_THAT(Preferences::GetInt("Stars"), testing::AnyOf(1, 2, 3));
    EXPECT_EQ(Preferences::Entries().size(), 3u * kFrames + 1);
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"prefs.json"});
}

// A count raised in one step by three processes at once: each rise reads the
// count as it is on disk under the lock and saves before letting go, so
// every rise is counted; a rise inside the step is seen at once by the next.
TEST_F(PreferencesTest, StepsTakenAtomicallyByManyProcessesAreEachCounted) {
    constexpr int kRises = 40;
    auto riser = [this] {
        Preferences::Open(folder.path());
        for (int i = 0; i < kRises; ++i) {
            Preferences::Apply({engine::pref::Add{.key = "Count", .amount = 1},
                                engine::pref::Add{.key = "Twice", .amount = 2}});
            // The frame's own save, as the frame loop makes it.
            Preferences::FlushIfDirty();
        }
    };
    pid_t first = InAnotherProcess(riser);
    pid_t second = InAnotherProcess(riser);
    riser();
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(ExitStatus(second), 0);
    Reopen();
    EXPECT_EQ(Preferences::GetInt("Count"), 3 * kRises);
    EXPECT_EQ(Preferences::GetInt("Twice"), 6 * kRises);
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

// Before the store has a folder there is no lock to take: the step is made
// in memory like any other change.
TEST_F(PreferencesTest, AStepWithoutAFolderIsMadeInMemory) {
    Preferences::ResetForTests();
    Preferences::Apply({engine::pref::Add{.key = "Count", .amount = 1}});
    EXPECT_EQ(Preferences::GetInt("Count"), 1);
}

// In the frame loop a store looks for another process's save once a frame:
// what another copy of the game saved between two frames is read in the next.
TEST_F(PreferencesTest, InTheFrameLoopAnotherProcessesSaveIsReadTheNextFrame) {
    engine::Runtime runtime;
    Preferences::ResetForTests();
    Preferences::Open(folder.path());
    std::vector<int> seen;
    runtime.SetEndOfFrameStep([&] {
        // Two reads a frame: the second answers from what the first looked at.
        seen.push_back(Preferences::GetInt("Stars", -1));
        seen.push_back(Preferences::GetInt("Stars", -1));
    });
    runtime.RunFrame(1.f / 60.f);
    pid_t other = InAnotherProcess([&] {
        Preferences::Open(folder.path());
        Preferences::SetInt("Stars", 5);
        Preferences::FlushIfDirty();
    });
    ASSERT_EQ(ExitStatus(other), 0);
    runtime.RunFrame(1.f / 60.f);
    EXPECT_EQ(seen, (std::vector<int>{-1, -1, 5, 5}));
}

// A running process reads what another saved at its next read of the key,
// without reopening; its own unsaved changes stay on top, and its next save
// keeps both.
TEST_F(PreferencesTest, AnotherProcessesSaveIsSeenAtTheNextRead) {
    Preferences::Open(folder.path());
    Preferences::SetInt("Lock_2", 0);
    Preferences::SetInt("Star_1", 1);
    Preferences::FlushIfDirty();
    Preferences::SetInt("Star_1", 3); // not saved yet
    Preferences::SetString("Name", "Ada");
    Preferences::DeleteKey("Lock_2");

    pid_t other = InAnotherProcess([&] {
        Preferences::Open(folder.path());
        EXPECT_EQ(Preferences::GetInt("Star_1"), 1);
        Preferences::SetInt("Star_1", 2);
        Preferences::SetInt("Lock_3", 0);
        Preferences::SetInt("Lock_2", 5);
        Preferences::FlushIfDirty();
    });
    ASSERT_EQ(ExitStatus(other), 0);

    EXPECT_EQ(Preferences::GetInt("Lock_3", 1), 0) << "the other's new key";
    EXPECT_EQ(Preferences::GetInt("Star_1"), 3) << "this process's unsaved change wins";
    EXPECT_FALSE(Preferences::HasKey("Lock_2")) << "so does its unsaved delete";
    EXPECT_EQ(Preferences::GetString("Name"), "Ada");
    Preferences::FlushIfDirty();
    Reopen();
    EXPECT_EQ(Preferences::Entries(),
              (std::map<std::string, PreferenceValue>{
                  {"Lock_3", 0}, {"Name", std::string("Ada")}, {"Star_1", 3}}));
}

// A process stopped while it holds the lock must not stop everyone else's
// frames: a save gives up after its patience, says why, and keeps the values
// for the next change.
TEST_F(PreferencesTest, ALockHeldTooLongFailsTheSaveWithAReason) {
    Preferences::Open(folder.path());
    const fs::path lockFile = folder / ".prefs.json.lock";
    pid_t holder = ::fork();
    if (holder == 0) {
        ::flock(::open(lockFile.c_str(), O_RDWR), LOCK_EX);
        ::pause();
        ::_exit(0);
    }
    int fd = ::open(lockFile.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // The child's lock is taken once this process cannot take it.
    while (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::flock(fd, LOCK_UN);
    Preferences::SetInt("Stars", 4);
    Preferences::FlushIfDirty();
    ::kill(holder, SIGKILL);
    ExitStatus(holder);
    ::close(fd);
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_THAT(log.ErrorLines()[0], HasSubstr("another process has held"));
    EXPECT_THAT(log.ErrorLines()[0], HasSubstr("keeping the values in memory"));
    Preferences::SetInt("Coins", 1);
    Preferences::FlushIfDirty();
    Reopen();
    EXPECT_EQ(Preferences::GetInt("Stars"), 4);
}

// A FIFO or a device in place of the file never hangs the start: it is an
// unreadable file like any other, moved aside, and the game plays on defaults.
TEST_F(PreferencesTest, SpecialFilesInPlaceOfTheFileNeverBlock) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
         "cannot be read (not a regular file but a FIFO)"},
        {"/dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "cannot be read (not a regular file but a character device)"},
        {"too large",
         [](const fs::path& p) { WriteAll(p, std::string(Preferences::kMaxFileBytes + 1, ' ')); },
         "cannot be read (larger than the 16 MiB it may hold)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        fs::remove(File());
        c.make(File());
        Preferences::Open(folder.path());
        ASSERT_EQ(log.ErrorLines().size(), 1u);
        EXPECT_THAT(log.ErrorLines()[0], HasSubstr(c.reason));
        EXPECT_THAT(log.ErrorLines()[0], HasSubstr("starting from defaults"));
        EXPECT_EQ(DamagedCopies().size(), 1u);
        Preferences::SetInt("Stars", 1);
        Preferences::FlushIfDirty();
        Reopen();
        EXPECT_EQ(Preferences::GetInt("Stars"), 1);
    }
}

// A disk with no room left: the store opens on what the file holds and says
// why a save cannot be made, and the lock file it has to make there (with no
// room for its count) never kills the process.
TEST_F(PreferencesTest, OnAFullDiskTheStoreOpensAndSaysWhySavesFail) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!MountSmallDisk(folder.path())) ::_exit(77);
        WriteAll(File(), R"({"version": 1, "ints": {"Stars": 7}})");
        FillDisk(folder.path());
        Preferences::Open(folder.path());
        const bool read = Preferences::GetInt("Stars") == 7;
        Preferences::SetInt("Stars", 8);
        Preferences::FlushIfDirty();
        const bool said = log.ErrorLines().size() == 1 &&
                          log.ErrorLines()[0].find("No space left") != std::string::npos;
        const bool kept = Preferences::GetInt("Stars") == 8;
        ::_exit(read && said && kept ? 0 : 1);
    }
    const int status = ExitStatus(child);
    if (status == 77) GTEST_SKIP() << "this machine cannot mount a small disk for a test";
    EXPECT_EQ(status, 0) << "1: a wrong value or message; above 100: killed by signal "
                         << status - 100;
}

} // namespace
