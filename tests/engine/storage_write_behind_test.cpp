// Saving behind the frame: the preferences, the data assets and the analytics
// log hand their writes to the writer thread. While the disk is busy the game reads what it
// wrote, later changes join the save that waits, quitting waits for all of
// it, and a save that fails is logged by the frame thread and never said done.
#include "engine/storage/write_behind.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/analytics.h"
#include "engine/platform/services.h"
#include "engine/storage/assets.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/file_lock.h"
#include "engine/storage/preferences.h"
#include "tests/engine/busy_writer.h"
#include "tests/engine/storage_test_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using engine::Assets;
using engine::LogCapture;
using engine::Preferences;
using engine::PreferenceValue;
using engine::WriteBehind;
using storage_test::BusyWriter;
using storage_test::ReadAll;
using storage_test::TempFolder;
using storage_test::UnwritableFolder;
using storage_test::WriteAll;
using testing::HasSubstr;
using testing::IsEmpty;
namespace fs = std::filesystem;

// The integer the file holds under `key` (none: absent or no file).
std::optional<int> OnDisk(const fs::path& file, const std::string& key) {
    if (!fs::exists(file)) return std::nullopt;
    const auto document = nlohmann::json::parse(ReadAll(file));
    const auto& ints = document["ints"];
    if (!ints.contains(key)) return std::nullopt;
    return ints[key].get<int>();
}

struct Note {
    std::string text;
    static Note FromJsonText(std::string_view text, const std::string& fileName) {
        auto document = nlohmann::json::parse(text, nullptr, false);
        if (!document.is_object() || !document.contains("note"))
            throw std::runtime_error(fileName + ": no \"note\"");
        return Note{document["note"].get<std::string>()};
    }
    std::string ToJsonText() const { return nlohmann::json{{"note", text}}.dump(); }
};

class WriteBehindTest : public testing::Test {
protected:
    void SetUp() override {
        Preferences::ResetForTests();
        Assets::Reset();
        engine::Analytics::Reset();
    }
    void TearDown() override {
        Preferences::ResetForTests();
        Assets::Reset();
        engine::Analytics::Reset();
    }
    fs::path Prefs() const { return folder / "prefs.json"; }

    TempFolder folder;
    LogCapture log;
};

TEST_F(WriteBehindTest, ReadsSeeWhatIsStillOnItsWayToTheDisk) {
    Preferences::Open(folder.path());
    Preferences::SetInt("Stars", 1);
    Preferences::SetInt("Coins", 7);
    Preferences::FlushIfDirty();

    BusyWriter busy;
    Preferences::SetInt("Stars", 2);
    Preferences::DeleteKey("Coins");
    Preferences::SetString("Name", "Ada");
    Preferences::SaveInBackground();
    EXPECT_EQ(Preferences::GetInt("Stars"), 2);
    EXPECT_FALSE(Preferences::HasKey("Coins"));
    EXPECT_EQ(Preferences::GetString("Name"), "Ada");
    EXPECT_EQ(OnDisk(Prefs(), "Stars"), 1) << "the disk has not been written yet";

    // Another process saves meanwhile: its key comes in at the next read,
    // and what this one handed over stays on top of it.
    {
        engine::FileLock other(Prefs());
        auto held = other.Acquire();
        ASSERT_TRUE(held);
        WriteAll(Prefs(), R"({"version": 1, "ints": {"Stars": 9, "Coins": 7, "Lock_2": 0}})");
        other.MarkWritten();
    }
    EXPECT_EQ(Preferences::GetInt("Lock_2", 1), 0);
    EXPECT_EQ(Preferences::GetInt("Stars"), 2);
    EXPECT_FALSE(Preferences::HasKey("Coins"));

    busy.Release();
    Preferences::FlushIfDirty();
    EXPECT_EQ(OnDisk(Prefs(), "Stars"), 2);
    EXPECT_EQ(OnDisk(Prefs(), "Coins"), std::nullopt);
    EXPECT_EQ(OnDisk(Prefs(), "Lock_2"), 0) << "the other process's key is merged, not lost";
    EXPECT_EQ(Preferences::Entries(), (std::map<std::string, PreferenceValue>{
                                          {"Lock_2", 0}, {"Name", "Ada"}, {"Stars", 2}}));
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

TEST_F(WriteBehindTest, ChangesMadeWhileASaveWaitsJoinItAndTheLastValueWins) {
    Preferences::Open(folder.path());
    Preferences::SetInt("Gone", 1);
    Preferences::FlushIfDirty();
    const int saves = Preferences::SaveCount();

    BusyWriter busy;
    // Five frames of changes while the disk is busy.
    for (int frame = 1; frame <= 5; ++frame) {
        Preferences::SetInt("Stars", frame);
        if (frame == 2) Preferences::DeleteAll();
        if (frame == 3) Preferences::SetInt("Back", 3);
        if (frame == 4) Preferences::DeleteKey("Back");
        if (frame == 4) Preferences::SetInt("Late", 4);
        Preferences::SaveInBackground();
    }
    busy.Release();
    Preferences::FlushIfDirty();
    EXPECT_EQ(Preferences::SaveCount(), saves + 1) << "one save for the five frames";
    const auto document = nlohmann::json::parse(ReadAll(Prefs()));
    EXPECT_EQ(document["ints"], (nlohmann::json{{"Late", 4}, {"Stars", 5}}));

    Preferences::ResetForTests();
    Preferences::Open(folder.path());
    EXPECT_EQ(Preferences::GetInt("Stars"), 5);
    EXPECT_FALSE(Preferences::HasKey("Gone"));
}

// A step (a count raised from what is stored) waits behind a busy disk while
// another process raises the count: the step is made again on the fresher
// value, both in what this process reads and in what the writer saves under
// the lock, so neither rise is lost.
TEST_F(WriteBehindTest, AStepWaitingForTheDiskIsMadeAgainOnWhatAnotherProcessSaved) {
    Preferences::Open(folder.path());
    Preferences::SetInt("Count", 1);
    Preferences::FlushIfDirty();

    BusyWriter busy;
    Preferences::Apply({engine::pref::Add{.key = "Count", .amount = 1}});
    Preferences::SaveInBackground();
    EXPECT_EQ(Preferences::GetInt("Count"), 2);
    {
        engine::FileLock other(Prefs());
        auto held = other.Acquire();
        ASSERT_TRUE(held);
        WriteAll(Prefs(), R"({"version": 1, "ints": {"Count": 10}})");
        other.MarkWritten();
    }
    EXPECT_EQ(Preferences::GetInt("Count"), 11) << "the rise, made on the other process's count";

    busy.Release();
    Preferences::FlushIfDirty();
    EXPECT_EQ(OnDisk(Prefs(), "Count"), 11);
    EXPECT_EQ(Preferences::GetInt("Count"), 11);
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

// Three processes raise one count in steps, frame after frame, handing their
// saves over without ever waiting for the disk: every rise is counted.
TEST_F(WriteBehindTest, StepsOfProcessesThatNeverWaitAreEachCounted) {
    constexpr int kRises = 40;
    auto riser = [this] {
        Preferences::Open(folder.path());
        for (int i = 0; i < kRises; ++i) {
            Preferences::Apply({engine::pref::Add{.key = "Count", .amount = 1}});
            Preferences::SaveInBackground();
        }
        Preferences::Close();
    };
    std::vector<pid_t> others;
    for (int i = 0; i < 2; ++i) {
        pid_t child = ::fork();
        if (child == 0) {
            riser();
            ::_exit(testing::Test::HasFailure() ? 1 : 0);
        }
        others.push_back(child);
    }
    riser();
    for (pid_t child : others) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Preferences::Open(folder.path());
    EXPECT_EQ(Preferences::GetInt("Count"), 3 * kRises);
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

// The end of a run (the window closed, the runner done, the editor left)
// ends the runtime: its teardown waits for every save handed over, on a disk
// that takes its time.
TEST_F(WriteBehindTest, TheEndOfARunWaitsForEverySaveHandedOver) {
    WriteAll(folder / "Note.json", R"({"note": "old"})");
    engine::AtomicFile::SimulateSlowDisk(std::chrono::milliseconds(20));
    {
        engine::Runtime rt;
        engine::StartServices(rt, engine::ServiceSetup()
                                      .Fresh()
                                      .Data(folder.path())
                                      .OpenPreferences()
                                      .OpenAnalytics()
                                      .Assets(folder.path()));
        for (int frame = 1; frame <= 3; ++frame) {
            Preferences::SetInt("Stars", frame);
            rt.RunFrame(1.f / 60); // the frame hands its changes over
        }
        Assets::Load<Note>("Note").text = "new";
        EXPECT_NE(Assets::SaveLater<Note>("Note"), 0);
        engine::Analytics::CustomEvent("level_complete", {{"level_index", 1}});
    }
    engine::AtomicFile::SimulateSlowDisk({});
    EXPECT_EQ(OnDisk(Prefs(), "Stars"), 3);
    EXPECT_EQ(ReadAll(folder / "Note.json"), R"({"note":"new"})");
    EXPECT_THAT(ReadAll(folder / "analytics.jsonl"), HasSubstr(R"("event":"level_complete")"));
    EXPECT_THAT(log.ErrorLines(), IsEmpty());
}

TEST_F(WriteBehindTest, AFailedSaveReachesTheLogFromTheFrameThreadAndIsNeverSaidDone) {
    UnwritableFolder data(folder.path());
    Preferences::Open(data.path());
    Preferences::SetInt("Stars", 1);
    Preferences::SaveInBackground();
    WriteBehind::Drain();
    EXPECT_THAT(log.ErrorLines(), IsEmpty()) << "the writer thread writes no log line";
    EXPECT_EQ(Preferences::GetInt("Stars"), 1) << "kept in memory";
    ASSERT_EQ(log.ErrorLines().size(), 1u) << "the next call of the frame thread says it";
    EXPECT_THAT(log.ErrorLines()[0], HasSubstr("Preferences: cannot save"));

    log.Clear();
    Assets::SetFolder(data.path());
    Assets::Load<Note>("Note").text = "kept";
    log.Clear(); // the missing file's line
    const int ticket = Assets::SaveLater<Note>("Note");
    ASSERT_NE(ticket, 0) << "handed over";
    Assets::FinishSaves();
    EXPECT_EQ(Assets::SaveResult(ticket), Assets::SaveState::Failed);
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_THAT(log.ErrorLines()[0],
                HasSubstr("Assets: cannot save " + (data.path() / "Note.json").string()));
    EXPECT_EQ(Assets::Load<Note>("Note").text, "kept");
    EXPECT_EQ(Assets::SaveResult(ticket + 1), Assets::SaveState::Failed) << "an unknown ticket";
}

// An event is appended behind the saves handed over before it, never by the
// frame; a failed append is logged by the frame that collects it.
TEST_F(WriteBehindTest, AnEventIsAppendedByTheWriterAndItsFailureLoggedByAFrame) {
    const fs::path file = folder / "analytics.jsonl";
    engine::Runtime rt;
    engine::StartServices(rt, engine::ServiceSetup().Data(folder.path()).OpenAnalytics());
    {
        BusyWriter busy;
        engine::Analytics::CustomEvent("level_start", {{"level_index", 1}});
        EXPECT_EQ(engine::Analytics::Events().size(), 1u) << "kept in memory at once";
        EXPECT_FALSE(fs::exists(file)) << "the disk is busy";
    }
    engine::Analytics::FinishWrites();
    EXPECT_THAT(ReadAll(file), HasSubstr(R"("event":"level_start")"));

    UnwritableFolder data(folder.path());
    engine::Analytics::Open(data.path());
    engine::Analytics::CustomEvent("level_complete", {{"level_index", 1}});
    WriteBehind::Drain();
    EXPECT_THAT(log.ErrorLines(), IsEmpty()) << "the writer thread writes no log line";
    rt.RunFrame(1.f / 60);
    ASSERT_EQ(log.ErrorLines().size(), 1u) << "the frame's end says it";
    EXPECT_THAT(log.ErrorLines()[0], HasSubstr("Analytics: cannot write to " +
                                               (data.path() / "analytics.jsonl").string()));
}

TEST_F(WriteBehindTest, ASaveIsPendingUntilTheWriterHasWrittenIt) {
    Assets::SetFolder(folder.path());
    WriteAll(folder / "Note.json", R"({"note": "old"})");
    Assets::Load<Note>("Note").text = "first";
    BusyWriter busy;
    const int first = Assets::SaveLater<Note>("Note");
    Assets::Load<Note>("Note").text = "second";
    const int second = Assets::SaveLater<Note>("Note");
    Assets::CollectSaves();
    EXPECT_EQ(Assets::SaveResult(first), Assets::SaveState::Pending);
    EXPECT_EQ(ReadAll(folder / "Note.json"), R"({"note": "old"})");
    busy.Release();
    Assets::FinishSaves();
    EXPECT_EQ(Assets::SaveResult(first), Assets::SaveState::Saved);
    EXPECT_EQ(Assets::SaveResult(second), Assets::SaveState::Saved);
    EXPECT_EQ(ReadAll(folder / "Note.json"), R"({"note":"second"})") << "in the order handed over";
}

// The phone build has no threads: the same calls, done before they return.
TEST_F(WriteBehindTest, WithoutAWriterThreadASaveIsDoneWhenItIsHandedOver) {
    WriteBehind::SetRunsInline(true);
    Preferences::Open(folder.path());
    Preferences::SetInt("Stars", 4);
    Preferences::SaveInBackground();
    EXPECT_EQ(OnDisk(Prefs(), "Stars"), 4);
    Assets::SetFolder(folder.path());
    Assets::Load<Note>("Note").text = "now";
    const int ticket = Assets::SaveLater<Note>("Note");
    EXPECT_EQ(Assets::SaveResult(ticket), Assets::SaveState::Saved);
    engine::Analytics::Open(folder.path());
    engine::Analytics::CustomEvent("opened");
    EXPECT_THAT(ReadAll(folder / "analytics.jsonl"), HasSubstr(R"("event":"opened")"));
    WriteBehind::SetRunsInline(false);
}

} // namespace
