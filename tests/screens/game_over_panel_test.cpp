// The game over panel and its continue bar. No level fails, so the play
// scene never shows the panel; these show it by hand.
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "screens/game_over_panel.h"
#include "screens/rating_popup.h"
#include "screens/scene_fields.h"
#include "screens/shared_ui_manager.h"
#include "screens/time_out_progress_bar.h"
#include "tests/screens/play_scene_fixture.h"

namespace {

using screens_test::PlayScene;

struct GameOver : PlayScene {
    void SetUp() override {
        TutorialSeen();
        LoadShared();
        LoadMain();
        Frames(2);
    }
    Game::GameOverPanel& Panel() { return *Get<Game::GameOverPanel>(); }
    std::string Text(const std::string& name) {
        return Find("UI/GameOverPanel/Card/" + name)->GetComponent<engine::Text>()->text();
    }
    bool Active(const std::string& name) { return Find("UI/GameOverPanel/Card/" + name); }
};

TEST_F(GameOver, WithoutAContinueTheBarCountsAndRestartComesASecondLater) {
    Panel().Show(false);
    EXPECT_EQ(Text("Score"), "0");
    EXPECT_EQ(Text("Best"), "BEST - 0");
    EXPECT_TRUE(Active("ContinueBar"));
    EXPECT_FALSE(Active("Restart"));
    Seconds(0.9f);
    EXPECT_FALSE(Active("Restart"));
    Seconds(0.2f);
    EXPECT_TRUE(Active("Restart"));
}

TEST_F(GameOver, AfterAContinueRestartIsThereAtOnceAndTheBarIsNot) {
    Manager().ContinueTheGame();
    Panel().Show(false);
    EXPECT_FALSE(Active("ContinueBar"));
    EXPECT_TRUE(Active("Restart"));
}

// The rating prompt follows a second later when the run is a best (a score
// of 0 against a best of 0 is) and the pacing allows it.
TEST_F(GameOver, TheRatingPromptFollowsWhenItIsAvailable) {
    engine::Device::SetPlatform(engine::DevicePlatform::IPhone); // a store to rate in
    for (int games : {3, 9}) {
        SCOPED_TRACE(games);
        engine::Preferences::SetInt("TOTAL_GAME_COUNT", games);
        ASSERT_EQ(RatingPopUp::Available(), games > 5);
        Panel().Show(false);
        Seconds(1.2f);
        EXPECT_EQ(SharedUIManager::RatingPopUp()->Showing(), games > 5);
        Panel().Hide(false);
        if (SharedUIManager::RatingPopUp()->Showing()) SharedUIManager::RatingPopUp()->Hide(false);
    }
}

TEST_F(GameOver, RestartReloadsTheSceneWithoutTheLoadingCover) {
    // A handle: the new level manager may take the old one's address.
    engine::Ref<Game::LevelManager> before = &Manager();
    Panel().Show(false);
    Seconds(1.1f);
    Find("UI/GameOverPanel/Card/Restart")->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_FALSE(SharedUIManager::LoadingPanel()->Showing());
    Frames(1);
    EXPECT_EQ(rt->ActiveSceneName(), "Main");
    EXPECT_FALSE(before) << "the play scene was not built anew";
    EXPECT_NE(Game::LevelManager::Instance(), nullptr);
    EXPECT_FALSE(SharedUIManager::LoadingPanel()->Showing());
}

struct ContinueBar : PlayScene {
    TimeOutProgressBar* bar = nullptr;
    engine::Image* image = nullptr;
    int timeOuts = 0;
    void SetUp() override {
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("Bar");
        object.SetActive(false);
        image = &object.AddComponent<engine::Image>();
        bar = &object.AddComponent<TimeOutProgressBar>();
        engine::SceneFields<TimeOutProgressBar>::Wire(*bar, image, 1.f);
        bar->TimeOut.Subscribe([this](TimeOutProgressBar&) { ++timeOuts; });
    }
};

TEST_F(ContinueBar, EmptiesOverItsTimeThenReportsAndHides) {
    bar->sceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(bar->CurrentTimeOut, 1.f);
    Seconds(0.5f);
    EXPECT_NEAR(bar->Normalized(), 0.5f, 0.02f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    Seconds(0.6f);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(bar->sceneObject().activeSelf());
    Seconds(1.f);
    EXPECT_EQ(timeOuts, 1);

    // Each activation starts the countdown again.
    bar->sceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(bar->CurrentTimeOut, 1.f);
}

} // namespace
