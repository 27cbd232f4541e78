// The designer's save while the disk is busy: the editor's frame goes on,
// the notice waits for the writer, and a save that fails there is said as
// not written, never as saved.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "tests/editor/editor_fixture.h"
#include "tests/engine/busy_writer.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct BookWriteTest : editortest::EditorTest {
    engine::LogCapture log;
    BookWriteTest() {
        ResourceManager::LevelsScriptable().RemoveLevel(8);
        OpenEditor();
        Type("8");
        Click({0, 0});
    }
};

TEST_F(BookWriteTest, TheNoticeWaitsForTheDiskAndTheEditorPlaysOnMeanwhile) {
    storage_test::BusyWriter busy;
    SaveAnyway();
    Frames(3);
    EXPECT_EQ(Ui().Notice(), "Storing the level book...");
    EXPECT_TRUE(ResourceManager::LevelsScriptable().HasLevel(8)) << "the book has it already";
    busy.Release();
    SavedToDisk();
    EXPECT_EQ(Ui().Notice(), "Saved level 8: 1 piece, no moves");
    EXPECT_TRUE(editortest::ReadBookFile(assets.Book()).HasLevel(8));
}

TEST_F(BookWriteTest, AWriteThatFailsOnTheWriterThreadIsSaidAsNotWritten) {
    storage_test::BusyWriter busy;
    SaveAnyway();
    // Another program breaks the file before the writer gets to it: saving
    // would replace what is still in it.
    storage_test::WriteAll(assets.Book(), "{\"_levels\": [");
    busy.Release();
    SavedToDisk();
    EXPECT_EQ(Ui().Notice(), "Not saved: level 8. Save again, or wait for the next try");
    EXPECT_EQ(Ui().Warning(), "Not in the book file yet: another program damaged the book file");
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_THAT(log.ErrorLines()[0], HasSubstr("not saving \"Levels\""));
    EXPECT_EQ(storage_test::ReadAll(assets.Book()), "{\"_levels\": [");
    EXPECT_TRUE(ResourceManager::LevelsScriptable().HasLevel(8)) << "kept for this run";
    EXPECT_TRUE(Interactable("SaveButton")) << "Save stays offered";
}

TEST_F(BookWriteTest, AFailedSaveIsTriedAgainOnceTheCauseIsGone) {
    const std::string good = storage_test::ReadAll(assets.Book());
    storage_test::BusyWriter busy;
    SaveAnyway();
    storage_test::WriteAll(assets.Book(), "{\"_levels\": [");
    busy.Release();
    SavedToDisk();
    ASSERT_THAT(Ui().Notice(), StartsWith("Not saved: level 8"));
    // The other program puts the book back; the editor's next try writes.
    storage_test::WriteAll(assets.Book(), good);
    for (int i = 0; i < 600 && !Ui().Notice().starts_with("Saved level 8"); ++i)
        SavedToDisk();
    EXPECT_EQ(Ui().Notice(), "Saved level 8: 1 piece, no moves");
    EXPECT_EQ(Ui().Warning().find("Not in the book file"), std::string::npos);
    EXPECT_TRUE(editortest::ReadBookFile(assets.Book()).HasLevel(8));
}

} // namespace
