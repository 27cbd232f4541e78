// The level select: locks and stars as stored, one button per level made
// once, and what a press on a level does.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "tests/screens/play_scene_fixture.h"

namespace {

using screens_test::PlayScene;

// Opens the level select over the play scene and compares its tiles with the stored progress.
// Locks and stars are written as preferences or earned by solving, and always before Open, so that
// the showing picks them up. Open and Close each run 0.3 s of frames to let the panel's animation
// finish. What a tile shows is read from its child objects, and the log lines tell how often the
// tiles were filled.
struct LevelSelect : PlayScene {
    void SetUp() override {
        TutorialSeen();
        LoadMain();
        Frames(2);
    }
    LevelsPanel& Panel() { return *Get<LevelsPanel>(); }
    void Open() {
        Panel().Show();
        Seconds(0.3f);
    }
    void Close() {
        Panel().Back();
        Seconds(0.3f);
    }
    // Relies on the tiles standing in level order from 1: level 7 is at index 6. A level of 0
    // would wrap round to a huge index.
    LevelTileUI& Tile(int level) {
        return *Panel().Tiles()[static_cast<std::size_t>(level - 1)].Get();
    }
    // Reads the lock's own flag, so the answer does not depend on whether the panel above it is
    // active.
    bool Locked(int level) { return Tile(level).sceneObject().Find("Face/Lock")->activeSelf(); }
    // The star images of a level's button that show the filled sprite.
    int Filled(int level) {
        // Inactive images are searched too, and each comparison adds 0 or 1. Empty stars are told
        // from filled ones by the sprite's name alone.
        int filled = 0;
        for (auto* image : Tile(level)
                               .sceneObject()
                               .Find("Face/Stars")
                               ->GetComponentsInChildren<engine::Image>(true))
            filled += image->sprite()->Name() == "star_filled";
        return filled;
    }
    // rfind with position 0 matches only at the start of a line. The space in "Level:1 Star:"
    // keeps levels 10 to 19 out of the count for level 1.
    long LogLines(const std::string& prefix) {
        return std::count_if(log.DebugLines().begin(), log.DebugLines().end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
};

TEST_F(LevelSelect, FreshProgressOpensOnlyTheFirstLevelWithNoStars) {
    Open();
    ASSERT_EQ(Panel().Tiles().size(), 60u);
    EXPECT_FALSE(Locked(1));
    for (int level = 2; level <= 60; ++level)
        EXPECT_TRUE(Locked(level)) << level;
    for (int level = 1; level <= 60; ++level)
        EXPECT_EQ(Filled(level), 0) << level;
    EXPECT_EQ(Tile(7).sceneObject().Find("Face/Number")->GetComponent<engine::Text>()->text(), "7");
}

TEST_F(LevelSelect, StarImagesFillUpToTheBestRating) {
    // Level 5 has a rating above the number of images: 5 stored must still show as 3.
    const std::pair<int, int> stored[] = {{3, 2}, {4, 3}, {5, 5}, {6, 1}};
    for (auto [level, star] : stored)
        engine::Preferences::SetInt("Star_" + std::to_string(level), star);
    Open();
    for (auto [level, star] : stored)
        EXPECT_EQ(Filled(level), std::min(star, 3)) << level;
}

TEST_F(LevelSelect, ASecondShowingMakesNoButtonsAndShowsTheProgressSince) {
    log.Clear();
    Open();
    EXPECT_EQ(LogLines("Level:"), 60);
    EXPECT_EQ(LogLines("Level:1 Star:0"), 1);
    Close();
    // Inactive tiles are counted as well, so tiles made anew and hidden would also raise the
    // number.
    const auto made = rt->FindObjectsOfType<LevelTileUI>(true).size();
    Solve();
    Open();
    EXPECT_EQ(rt->FindObjectsOfType<LevelTileUI>(true).size(), made);
    // The log is not cleared between the showings, so 60 lines from each add up to 120.
    EXPECT_EQ(LogLines("Level:"), 120);
    EXPECT_EQ(LogLines("Level:1 Star:3"), 1);
    EXPECT_FALSE(Locked(2));
    EXPECT_EQ(Filled(1), 3);
}

TEST_F(LevelSelect, ALockedLevelShakesAndKnocksAndAnOpenOneLoadsAndCloses) {
    Unlock(4);
    Open();
    const auto face = [&](int level) {
        return Tile(level).sceneObject().Find("Face")->GetComponent<engine::RectTransform>();
    };
    Tile(5).OnPointerClick();
    // Three frames, 0.05 s, fall within the shake; the 0.4 s further on outlast it, and the face
    // must then be back at exactly 0.
    Frames(3);
    EXPECT_NE(face(5)->anchoredPosition.x, 0.f); // shaking
    ASSERT_FALSE(engine::Audio::Played().empty());
    EXPECT_EQ(engine::Audio::Played().back().clip->Name(), "Locked");
    Seconds(0.4f);
    EXPECT_EQ(face(5)->anchoredPosition.x, 0.f); // at rest again
    EXPECT_EQ(Panel().CurrentShowState(), ShowState::Show);
    EXPECT_EQ(LevelNo(), 1);

    Tile(4).OnPointerClick();
    // Loaded before the panel starts to close.
    EXPECT_EQ(LevelNo(), 4);
    EXPECT_EQ(Panel().CurrentShowState(), ShowState::HideAnimation);
    // Taken after the first press has loaded level 4, so an equal count means that the press
    // during the hide loaded nothing.
    const int loads = Loads();
    Tile(4).OnPointerClick(); // pressed again while closing
    EXPECT_EQ(Loads(), loads);
    Seconds(0.3f);
    EXPECT_FALSE(Panel().Showing());
}

} // namespace
