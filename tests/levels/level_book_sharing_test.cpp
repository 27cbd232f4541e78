// The level book shared by processes: two editors on one book, the game
// beside the editor, another program adding a record while the editor is
// open. Each save writes this process's changed records onto what the file
// holds at that moment, so no record saved by anyone else disappears, and a
// process sees the others' saves at its next load of the book.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/storage/assets.h"
#include "levels/level.h"
#include "levels/level_book_json.h"
#include "levels/levels.h"
#include "tests/engine/busy_writer.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Assets;

Level Record(int n, int variant = 0) {
    return Level(n, std::vector<PieceData>{{{0, 0}, variant % 2 == 1}, {{1, variant % 6}, true}},
                 std::vector<engine::Vector2Int>{{0, 0}});
}

std::set<int> Numbers(const Levels& book) {
    std::set<int> numbers;
    for (const Level& level : book.StoredLevels())
        numbers.insert(level.LevelNo());
    return numbers;
}

std::set<int> Range(int first, int last) {
    std::set<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.insert(n);
    return numbers;
}

class LevelBookSharing : public testing::Test {
protected:
    void SetUp() override {
        LevelBookJson::Save(File(), Levels(std::vector<Level>{Record(1), Record(2), Record(3)}));
        Open();
    }
    void TearDown() override { Assets::Reset(); }

    fs::path File() const { return folder / "Levels.json"; }
    void Open() {
        Assets::Reset();
        Assets::SetFolder(folder.path());
    }
    static Levels& Book() { return Assets::Load<Levels>("Levels"); }
    static bool Save() { return Assets::Save<Levels>("Levels"); }

    // Runs `body` in another process on the same folder, as a second editor
    // or the game would; answers its exit status.
    template <class Body>
    int InAnotherProcess(Body body) {
        pid_t child = ::fork();
        if (child == 0) {
            Open();
            body();
            ::_exit(testing::Test::HasFailure() ? 1 : 0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }

    storage_test::TempFolder folder;
    engine::LogCapture log;
};

TEST_F(LevelBookSharing, TwoEditorsSavingAtOnceKeepEveryLevelOfBoth) {
    auto editor = [this](int first, int last) {
        pid_t child = ::fork();
        if (child == 0) {
            Open();
            for (int n = first; n <= last; ++n) {
                Book().AddOrUpdateLevel(Record(n));
                if (!Save()) ::_exit(2);
            }
            ::_exit(0);
        }
        return child;
    };
    pid_t first = editor(61, 100);
    pid_t second = editor(101, 140);
    for (pid_t child : {first, second}) {
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<int> expected = Range(1, 3);
    expected.merge(Range(61, 140));
    EXPECT_EQ(Numbers(LevelBookJson::Load(File())), expected);
    EXPECT_EQ(storage_test::Names(folder.path()), std::set<std::string>{"Levels.json"});
}

TEST_F(LevelBookSharing, ALevelAddedByAnotherProgramSurvivesTheNextSave) {
    Book().AddOrUpdateLevel(Record(2, 1)); // edited here, not saved yet
    Levels other = LevelBookJson::Load(File());
    other.AddOrUpdateLevel(Record(99));
    other.AddOrUpdateLevel(Record(3, 1));
    LevelBookJson::Save(File(), other);

    Book().AddOrUpdateLevel(Record(61));
    ASSERT_TRUE(Save());
    const Levels saved = LevelBookJson::Load(File());
    EXPECT_EQ(Numbers(saved), (std::set<int>{1, 2, 3, 61, 99}));
    EXPECT_EQ(saved.Item(2), Record(2, 1)) << "this process's edit";
    EXPECT_EQ(saved.Item(3), Record(3, 1))
        << "the other program's edit of a record left alone here";
    EXPECT_EQ(Numbers(Book()), Numbers(saved)) << "the editor holds what it saved";
    EXPECT_TRUE(Book().ChangedLevels().empty());
}

TEST_F(LevelBookSharing, AnotherProcessesSaveIsSeenAtTheNextLoad) {
    Book().AddOrUpdateLevel(Record(62)); // unsaved here
    ASSERT_EQ(InAnotherProcess([this] {
                  Book().AddOrUpdateLevel(Record(70));
                  Book().RemoveLevel(2);
                  EXPECT_TRUE(Save());
              }),
              0);
    EXPECT_EQ(Numbers(Book()), (std::set<int>{1, 3, 62, 70}));
    EXPECT_EQ(Book().ChangedLevels(), std::set<int>{62}) << "still this process's to save";
    ASSERT_TRUE(Save());
    EXPECT_EQ(Numbers(LevelBookJson::Load(File())), (std::set<int>{1, 3, 62, 70}));
    EXPECT_TRUE(log.ErrorLines().empty());
}

// A book that another program broke while the editor was open is not
// replaced: it may hold levels nobody else has.
TEST_F(LevelBookSharing, ABookDamagedMeanwhileIsNotOverwritten) {
    Book().AddOrUpdateLevel(Record(61));
    storage_test::WriteAll(File(), "{\"_levels\": [");
    EXPECT_FALSE(Save());
    EXPECT_EQ(storage_test::ReadAll(File()), "{\"_levels\": [");
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find("not saving \"Levels\""), std::string::npos)
        << log.ErrorLines()[0];
    EXPECT_EQ(Book().ChangedLevels(), std::set<int>{61}) << "kept for a later save";

    LevelBookJson::Save(File(), Levels(std::vector<Level>{Record(1)}));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Numbers(LevelBookJson::Load(File())), (std::set<int>{1, 61}));
}

// An editor killed halfway through a save leaves its temporary file; the next
// save removes it, but never the file of a save still running elsewhere.
TEST_F(LevelBookSharing, SavesRemoveOnlyTheTemporaryFilesOfEndedProcesses) {
    const std::string dead = std::to_string(storage_test::DeadProcessId());
    const std::string running = std::to_string(::getppid());
    storage_test::WriteAll(folder / (".Levels.json.tmp-" + dead + "-0"), "partial");
    storage_test::WriteAll(folder / (".Levels.json.tmp-" + running + "-0"), "in flight");
    Book().AddOrUpdateLevel(Record(61));
    ASSERT_TRUE(Save());
    EXPECT_EQ(storage_test::Names(folder.path()),
              (std::set<std::string>{"Levels.json", ".Levels.json.tmp-" + running + "-0"}));
}

// The editor's saves go to the writer thread. Two saves wait behind a busy
// disk while the book is edited on and another program writes the file: the
// editor sees its own edits all along, the writer merges each save onto the
// file as it is then, in order, and the editor ends holding the file's news
// with only its unsaved edit still to save.
TEST_F(LevelBookSharing, SavesWaitingForTheDiskMergeInOrderAndTheEditorSeesItsEdits) {
    storage_test::BusyWriter busy;
    Book().AddOrUpdateLevel(Record(61));
    const int first = Assets::SaveLater<Levels>("Levels");
    Book().AddOrUpdateLevel(Record(62));
    Book().RemoveLevel(1);
    const int second = Assets::SaveLater<Levels>("Levels");
    Book().AddOrUpdateLevel(Record(63));
    EXPECT_EQ(Numbers(Book()), (std::set<int>{2, 3, 61, 62, 63}));
    EXPECT_EQ(Assets::SaveResult(second), Assets::SaveState::Pending);

    Levels other = LevelBookJson::Load(File());
    other.AddOrUpdateLevel(Record(99));
    other.AddOrUpdateLevel(Record(2, 1));
    LevelBookJson::Save(File(), other);

    busy.Release();
    Assets::FinishSaves();
    EXPECT_EQ(Assets::SaveResult(first), Assets::SaveState::Saved);
    EXPECT_EQ(Assets::SaveResult(second), Assets::SaveState::Saved);
    const Levels saved = LevelBookJson::Load(File());
    EXPECT_EQ(Numbers(saved), (std::set<int>{2, 3, 61, 62, 99}));
    EXPECT_EQ(saved.Item(2), Record(2, 1)) << "the other program's edit";
    EXPECT_EQ(Numbers(Book()), (std::set<int>{2, 3, 61, 62, 63, 99}));
    EXPECT_EQ(Book().Item(2), Record(2, 1));
    EXPECT_EQ(Book().ChangedLevels(), std::set<int>{63}) << "only the unsaved edit";
    EXPECT_TRUE(log.ErrorLines().empty());
}

} // namespace
