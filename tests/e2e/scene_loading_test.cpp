// Scene loading, behind the shared loading cover or without it, on the real
// start scene.
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "levels/game_manager.h"
#include "levels/level_manager.h"
#include "tests/e2e/game_session.h"

namespace {

struct SceneLoading : e2e::GameSession {
    // Frames from the request until the play scene has been built anew: the
    // old level manager gone (a handle to it reads null; a new one may take
    // its address) and a new one in its place.
    int FramesUntilReloaded(bool showLoading, float speed) {
        engine::Ref<Game::LevelManager> before = Game::LevelManager::Instance();
        MyGame::GameManager::LoadScene("Main", showLoading, speed);
        int frames = 0;
        while ((before || !Game::LevelManager::Instance()) && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST_F(SceneLoading, TheGameStartsAtSixtyFramesANormalGame) {
    StartToMain();
    EXPECT_EQ(engine::Device::TargetFrameRate(), 60);
    EXPECT_EQ(MyGame::GameManager::LoadGameDetails(), LoadGameDetails{});
    EXPECT_EQ(LevelNo(), 1);
}

TEST_F(SceneLoading, TheSceneChangesOnceTheCoverIsUpAndTwiceTheSpeedHalvesTheWait) {
    StartToMain();
    // The cover comes up within a frame; slowed down tenfold, its show is
    // long enough to see the speed at work.
    int slow = FramesUntilReloaded(true, 0.1f);
    EXPECT_GT(slow, 5) << "the scene changes only after the cover's show";
    Until(kCover, "");
    int fast = FramesUntilReloaded(true, 0.2f);
    EXPECT_NEAR(fast, slow / 2.0, 1.5);
}

TEST_F(SceneLoading, TheFirstLevelTakesATouchInTheFirstFrameOfThePlayScene) {
    Start();
    // The start scene hands over to the play scene in its first frame, with
    // no cover to wait for.
    Frames(1);
    ASSERT_EQ(Scene(), "Main");
    ASSERT_EQ(Panel(kCover), "");
    const e2e::Coord move = Moves().front();
    TapTile(move);
    Frames(1);
    EXPECT_EQ(Board()["touchCount"], 1);
    EXPECT_EQ(Board()["result"], true);
}

TEST_F(SceneLoading, AChangeAskedForWhileTheCoverFadesBringsItBackAndHappens) {
    StartToMain();
    MyGame::GameManager::LoadScene("Main", true, 1.f);
    ASSERT_GE(Until(kCover, "HideAnimation"), 0);
    engine::Ref<Game::LevelManager> before = Game::LevelManager::Instance();
    MyGame::GameManager::LoadScene("Main", true, 1.f);
    EXPECT_EQ(Panel(kCover), "ShowAnimation");
    EXPECT_GE(Until(kCover, ""), 0);
    EXPECT_FALSE(before) << "the second change was lost";
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(SceneLoading, WithoutTheCoverTheSceneChangesAtTheEndOfTheFrame) {
    StartToMain();
    EXPECT_EQ(FramesUntilReloaded(false, 1.f), 1);
    EXPECT_EQ(Panel(kCover), "") << "the cover was never shown";
}
