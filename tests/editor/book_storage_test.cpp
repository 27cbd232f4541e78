// The designer's book where the files live in memory until the storage
// keeps them (the phone build): "Saved" waits for the storage, a refusal is
// said on screen, and the book goes out and comes in as a file.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "engine/device/device.h"
#include "engine/storage/lasting_storage.h"
#include "engine/storage/write_behind.h"
#include "levels/levels.h"

#include "tests/editor/editor_fixture.h"

namespace {

using engine::LastingStorage;
using testing::HasSubstr;
using testing::StartsWith;

// The fixture plays both the browser's storage and its file dialogs, so a test decides when each
// of them answers. Exported files collect in `offered`, an import leaves its callback in `picking`
// until the test calls it, and storage requests stay open until Answer settles them. A save or an
// import therefore shows its waiting notice first and its outcome after Answer. The editor opens
// on a book without level 8, which leaves that number free for SaveLevel8.
struct BookStorageTest : editortest::EditorTest {
    std::vector<std::pair<std::string, std::string>> offered;
    engine::Device::PickedFile picking;

    BookStorageTest() {
        // As in the phone build, which has no writer thread.
        engine::WriteBehind::SetRunsInline(true);
        LastingStorage::Reset();
        LastingStorage::SetDeferred(true);
        engine::Device::SetFileExchange({
            [this](const std::string& name, const std::string& bytes) {
                offered.emplace_back(name, bytes);
            },
            [this](engine::Device::PickedFile picked) { picking = std::move(picked); },
        });
        ResourceManager::LevelsScriptable().RemoveLevel(8);
        OpenEditor();
    }
    // These settings are static and would outlive the test, and the file callbacks capture `this`,
    // so they must be gone before the fixture is.
    ~BookStorageTest() override {
        engine::Device::SetFileExchange({});
        LastingStorage::Reset();
        engine::WriteBehind::SetRunsInline(false);
    }

    // Leaves the storage request unanswered, so the caller sees the waiting state until it calls
    // Answer.
    void SaveLevel8() {
        Type("8");
        Click({0, 0});
        SaveAnyway();
        Frame();
    }
    // Settles all the requests taken with one verdict. The reason is passed either way, but only
    // the refusal notice quotes it. The frame afterwards lets the editor show the outcome.
    void Answer(bool stored) {
        LastingStorage::Complete(LastingStorage::TakeRequests(), stored, "the disk is full");
        Frame();
    }
};

TEST_F(BookStorageTest, SavedIsSaidOnlyOnceTheStorageKeepsTheBook) {
    SaveLevel8();
    EXPECT_EQ(Ui().Notice(), "Storing the level book...");
    Frames(3);
    EXPECT_EQ(Ui().Notice(), "Storing the level book...") << "no answer, no claim";
    Answer(true);
    EXPECT_THAT(Ui().Notice(), StartsWith("Saved level 8: 1 piece"));
    EXPECT_EQ(Ui().Warning().find("did not keep"), std::string::npos);
}

TEST_F(BookStorageTest, AStorageThatRefusesIsSaidOnScreen) {
    SaveLevel8();
    Answer(false);
    EXPECT_EQ(Ui().Notice(), "Not stored: the disk is full. The level lasts until the page closes");
    EXPECT_EQ(Ui().Warning(),
              "The browser did not keep the book: saves last until the page closes");
}

TEST_F(BookStorageTest, ExportHandsOutTheBookAsLevelsJson) {
    ButtonNamed("ExportButton").OnPointerClick();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, "Levels.json");
    const Levels exported = Levels::FromJsonText(offered[0].second, "Levels.json");
    EXPECT_EQ(exported.StoredLevels(), ResourceManager::LevelsScriptable().StoredLevels());
}

TEST_F(BookStorageTest, ImportRefusesWhatIsNoBookAndTakesABookInPlaceOfTheOldOne) {
    const std::size_t count = ResourceManager::LevelsScriptable().Count();
    for (const char* bad : {"", "not json", "{\"levels\": 3}", "[1, 2]"}) {
        ButtonNamed("ImportButton").OnPointerClick();
        ASSERT_TRUE(picking) << "the import asks for a file";
        // The exchange empties `picking` before the call, so the ASSERT_TRUE of the next round
        // passes only if that click asked for a file again.
        std::exchange(picking, {})("mine.json", bad);
        Frame();
        EXPECT_EQ(Ui().Notice(), "Not imported: mine.json is not a level book") << bad;
        EXPECT_EQ(ResourceManager::LevelsScriptable().Count(), count) << bad;
        EXPECT_TRUE(offered.empty());
    }

    // The one level in this book comes from the old book, so a merge would keep the old count. A
    // count of 1 shows that the book was replaced.
    Levels small;
    small.AddOrUpdateLevel(ResourceManager::LevelsScriptable().StoredLevels().front());
    ButtonNamed("ImportButton").OnPointerClick();
    std::exchange(picking, {})("small.json", small.ToJsonText());
    Frame();
    EXPECT_EQ(ResourceManager::LevelsScriptable().Count(), 1u);
    // The book file has the new content already, while the notice still waits for the storage.
    EXPECT_EQ(editortest::ReadBookFile(assets.Book()).StoredLevels(), small.StoredLevels());
    EXPECT_EQ(Ui().Notice(), "Storing the level book...");
    Answer(true);
    EXPECT_EQ(Ui().Notice(), "Imported small.json: 1 level");
}

} // namespace
