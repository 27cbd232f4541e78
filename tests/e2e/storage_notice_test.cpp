// The play screen's line for progress the browser would not keep: it shows
// with the reason as soon as a save is refused, the game plays on under it,
// and it goes once a later save gets through.
#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/storage/lasting_storage.h"
#include "tests/e2e/game_session.h"

namespace {

using engine::LastingStorage;

struct StorageNoticeTest : e2e::GameSession {
    static constexpr const char* kLine = "UI/StorageNotice/Line";
};

TEST_F(StorageNoticeTest, ShowsWhileSavesAreRefusedAndGoesOnceOneIsKept) {
    seed = {{"TutorialShowed", 1}};
    ASSERT_NO_FATAL_FAILURE(StartToMain());
    EXPECT_FALSE(Shown(kLine)) << "nothing has been refused yet";

    LastingStorage::Report(false, "the browser's storage is full or off, trying again");
    Frames(2);
    EXPECT_EQ(Text(kLine),
              "Progress not saved: the browser's storage is full or off, trying again.");
    // The level plays on under it.
    Run("tap-tile 2 0\nframes 2\n");
    EXPECT_TRUE(Shown(kLine));

    LastingStorage::Report(true, "");
    Frames(2);
    EXPECT_FALSE(Shown(kLine)) << "the retry was kept";

    // A store the editor asked for answers the same way.
    LastingStorage::Complete({LastingStorage::Request()}, false, "the disk is full");
    Frames(2);
    EXPECT_EQ(Text(kLine), "Progress not saved: the disk is full.");
}

} // namespace
