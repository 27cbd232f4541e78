// The end of a level: the result handling of the UI root, the level complete
// panel with its stars, countdown and buttons, and the closing pop-up.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "screens/pop_up_panel.h"
#include "screens/shared_ui_manager.h"
#include "tests/screens/play_scene_fixture.h"

namespace {

using screens_test::PlayScene;

// The shared scene is loaded first because the closing pop-up lives there and not in the play
// scene. Each test then begins on an unsolved level 1 with the tutorial out of the way.
struct LevelComplete : PlayScene {
    void SetUp() override {
        TutorialSeen();
        LoadShared();
        LoadMain();
        Frames(2);
    }
    Game::LevelCompletePanel& Panel() { return *Get<Game::LevelCompletePanel>(); }
    engine::Button& NextButton() {
        return *Find("UI/LevelCompletePanel/Card/Next")->GetComponent<engine::Button>();
    }
    std::string Caption() {
        return Find("UI/LevelCompletePanel/Card/Next/Caption")
            ->GetComponent<engine::Text>()
            ->text();
    }
    // A star counts as on when its path can be found, so this relies on Find returning null for a
    // star that is not shown.
    std::vector<bool> Stars() {
        std::vector<bool> on;
        for (int i = 0; i < 3; ++i)
            on.push_back(Find("UI/LevelCompletePanel/Card/Stars/Slot" + std::to_string(i) +
                              "/Star") != nullptr);
        return on;
    }
    // Plays frames until the panel has finished showing; the frames taken.
    int UntilShown(int limit = 200) {
        // The state is checked after each frame, so a success is at least 1 and a timeout is -1;
        // callers assert a result above 0. It waits for the end of the show animation, whereas
        // Showing() is already true during it.
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (Panel().CurrentShowState() == ShowState::Show) return n;
        }
        return -1;
    }
    int UntilHidden(int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (!Panel().Showing()) return n;
        }
        return -1;
    }
};

TEST_F(LevelComplete, ComesUpNineTenthsOfASecondAfterTheSolvingTouch) {
    Solve();
    int frames = 0;
    // The cap of 120 frames, two seconds, turns a card that does not come into a failed comparison
    // instead of an endless loop. The expected 54 is 6 frames plus 48.
    while (!Panel().Showing() && frames < 120) {
        Frames(1);
        ++frames;
    }
    // 0.1 s and then 0.8 s of 1/60 s frames.
    EXPECT_NEAR(frames, 54, 1);
    EXPECT_EQ(Find("UI/LevelCompletePanel/Card/Title")->GetComponent<engine::Text>()->text(),
              "Level 1");
}

TEST_F(LevelComplete, AFailedResultShowsNothing) {
    // The event is raised by hand with a failed result, as the board itself is not touched. Two
    // seconds is well beyond the 0.9 the card takes after a success.
    Game::LevelManager::LevelResulted().Raise(Manager().Level(), false);
    Seconds(2.f);
    EXPECT_FALSE(Panel().Showing());
}

TEST_F(LevelComplete, StarsAppearATenthOfASecondApart) {
    Solve();
    ASSERT_GT(UntilShown(), 0);
    // Each slot keeps the first frame in which its star was seen, with -1 for not yet. The stars
    // are sampled before the frame is stepped, so 0 means the star was there the moment the show
    // ended; 6 and 12 frames are 0.1 and 0.2 seconds.
    std::vector<int> appeared(3, -1);
    for (int frame = 0; frame < 30; ++frame) {
        const auto on = Stars();
        for (int i = 0; i < 3; ++i)
            if (on[static_cast<std::size_t>(i)] && appeared[static_cast<std::size_t>(i)] < 0)
                appeared[static_cast<std::size_t>(i)] = frame;
        Frames(1);
    }
    EXPECT_EQ(appeared[0], 0);
    EXPECT_NEAR(appeared[1], 6, 1);
    EXPECT_NEAR(appeared[2], 12, 1);
}

TEST_F(LevelComplete, OneStarShowsOnlyTheFirstAndClearsTheStarsOfEarlierShowings) {
    Solve();
    ASSERT_GT(UntilShown(), 0);
    Seconds(0.5f);
    EXPECT_EQ(Stars(), std::vector<bool>({true, true, true}));
    Panel().OnClickRestart();
    ASSERT_GT(UntilHidden(), 0);
    // Three touches for a one-move solution: one star.
    Touch({2, 0});
    // The pair of touches on one tile leaves the board solvable by the stored move and merely
    // raises the count.
    Touch({2, 0});
    Solve();
    ASSERT_EQ(Manager().RewardedStar(), 1);
    ASSERT_GT(UntilShown(), 0);
    EXPECT_EQ(Stars(), std::vector<bool>({true, false, false}));
    // The first check catches stars left over from the earlier showing; after this wait, longer
    // than the 0.2 seconds a third star needs, the second one catches stars that come late.
    Seconds(0.5f);
    EXPECT_EQ(Stars(), std::vector<bool>({true, false, false}));
}

TEST_F(LevelComplete, TheCountdownCountsThreeTwoOneNeverZeroThenLoadsTheNextLevel) {
    Solve();
    const int loads = Loads();
    ASSERT_GT(UntilShown(), 0);
    std::vector<std::string> captions{Caption()};
    int frames = 0;
    while (Panel().CurrentShowState() == ShowState::Show && frames < 400) {
        Frames(1);
        ++frames;
        // A caption is recorded when it differs from the last one, and also on the frame that ends
        // the showing, so a "Next (0)" flashing up at the very end would be in the list.
        if (captions.back() != Caption()) captions.push_back(Caption());
    }
    EXPECT_EQ(captions, std::vector<std::string>({"Next (3)", "Next (2)", "Next (1)"}));
    EXPECT_NEAR(frames, 180, 2);
    ASSERT_GT(UntilHidden(), 0);
    EXPECT_EQ(LevelNo(), 2);
    EXPECT_EQ(Loads(), loads + 1);
}

// A press at each of these moments leaves once: early, and so late that the
// countdown would run out while the hide plays.
class PressingNext : public LevelComplete, public ::testing::WithParamInterface<float> {};

// With 2.9 seconds gone the countdown has about 6 frames left while the hide takes 12, so it would
// run out halfway through. At 0.2 seconds nearly all of it is left, and the four seconds waited
// afterwards outlast it.
TEST_P(PressingNext, LoadsTheNextLevelOnceWhateverTheCountdownDoes) {
    Solve();
    const int loads = Loads();
    ASSERT_GT(UntilShown(), 0);
    Seconds(GetParam());
    NextButton().onClick.Raise();
    EXPECT_EQ(Panel().CurrentShowState(), ShowState::HideAnimation);
    NextButton().onClick.Raise(); // a second press while it hides
    // One hide, played through once: neither the second press nor the
    // countdown starts it over.
    EXPECT_NEAR(UntilHidden(), 12, 1);
    Seconds(4.f);
    EXPECT_FALSE(Panel().Showing());
    EXPECT_EQ(LevelNo(), 2);
    EXPECT_EQ(Loads(), loads + 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, PressingNext, ::testing::Values(0.2f, 2.9f));

TEST_F(LevelComplete, RestartReplaysTheLevelOnce) {
    Solve();
    const int loads = Loads();
    ASSERT_GT(UntilShown(), 0);
    // About 3 of the countdown's 180 frames remain, so it would end during the hide. Were it still
    // to act, level 2, open since the solve, would be loaded in place of level 1.
    Seconds(2.95f);
    Panel().OnClickRestart();
    Panel().OnClickRestart();
    EXPECT_NEAR(UntilHidden(), 12, 1);
    Seconds(4.f);
    EXPECT_FALSE(Panel().Showing());
    EXPECT_EQ(LevelNo(), 1);
    EXPECT_EQ(Loads(), loads + 1);
}

TEST_F(LevelComplete, TheLastLevelEndsWithTheClosingPopUp) {
    for (int level = 2; level <= 240; ++level)
        Unlock(level);
    Manager().LoadLevel(240);
    Solve();
    ASSERT_GT(UntilShown(), 0);
    EXPECT_EQ(Caption(), "Complete");
    // Four seconds is more than the three of a countdown, so one that was running unseen would
    // have closed the card by now.
    Seconds(4.f);
    EXPECT_EQ(Caption(), "Complete"); // no countdown
    EXPECT_TRUE(Panel().Showing());
    EXPECT_EQ(LevelNo(), 240);

    PopUpPanel& popUp = *SharedUIManager::PopUpPanel();
    NextButton().onClick.Raise();
    EXPECT_TRUE(popUp.Showing());
    EXPECT_EQ(popUp.MViewModel().Title, "Congratulations!");
    EXPECT_EQ(popUp.MViewModel().Message,
              "You have completed all levels. More levels are coming soon.");
    // The slots are looked up when asked for, after the press on Next has filled the pop-up; their
    // numbers follow the order of the captions below.
    auto slot = [&](int i) {
        return Find("SharedUIManager/PopUpPanel/Card/Button" + std::to_string(i));
    };
    const std::vector<std::string> captions{"Exit", "Play again", "Daily puzzle", "Endless play",
                                            "Levels"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(slot(i)->GetComponentInChildren<engine::Text>()->text(), captions[i]);

    // "Exit" quits.
    slot(0)->GetComponent<engine::Button>()->onClick.Raise();
    // Quitting is checked as a request noted by the device, so the test process itself goes on.
    EXPECT_TRUE(engine::Device::QuitRequested());
}

TEST_F(LevelComplete, PlayAgainAfterTheLastLevelLeavesThePlayScreenFree) {
    for (int level = 2; level <= 240; ++level)
        Unlock(level);
    Manager().LoadLevel(240);
    Solve();
    ASSERT_GT(UntilShown(), 0);
    PopUpPanel& popUp = *SharedUIManager::PopUpPanel();
    NextButton().onClick.Raise();
    Seconds(0.5f);
    // Slot 1 is "Play again" in the list with an exit; the quit check further down would notice if
    // slot 0 had been meant.
    Find("SharedUIManager/PopUpPanel/Card/Button1")
        ->GetComponent<engine::Button>()
        ->onClick.Raise();
    Seconds(0.5f);
    EXPECT_FALSE(popUp.Showing());
    EXPECT_FALSE(Panel().Showing()); // the card has gone with it
    EXPECT_FALSE(engine::Device::QuitRequested());
    EXPECT_EQ(LevelNo(), 240);
}

TEST_F(LevelComplete, APhonesBrowserIsOfferedNoExit) {
    // The platform changes after the scenes are loaded, so the choice of buttons has to be made
    // when the pop-up opens. Without an exit, "Levels" moves from the last place to the first.
    engine::Device::SetPlatform(engine::DevicePlatform::Web);
    for (int level = 2; level <= 240; ++level)
        Unlock(level);
    Manager().LoadLevel(240);
    Solve();
    ASSERT_GT(UntilShown(), 0);
    NextButton().onClick.Raise();
    const auto& buttons = SharedUIManager::PopUpPanel()->MViewModel().Buttons;
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0].title, "Levels");
    EXPECT_EQ(buttons[1].title, "Play again");
    EXPECT_EQ(buttons[2].title, "Daily puzzle");
    EXPECT_EQ(buttons[3].title, "Endless play");
}

// A book numbered 1, 2, 4: below the greatest number there is always a next.
TEST_F(LevelComplete, AGapInTheNumberingIsLedOver) {
    nlohmann::json book;
    {
        std::ifstream in(std::string(OBVERSE_SOURCE_DIR) + "/assets/Levels.json");
        in >> book;
    }
    auto& levels = book["_levels"];
    // The first three entries stay and the third is renumbered, which gives 1, 2, 4 with real
    // level data behind each number.
    levels.erase(levels.begin() + 3, levels.end());
    levels[2]["_level"] = 4;
    const auto assets = folder.path() / "assets";
    std::filesystem::create_directories(assets);
    // The stream is a temporary, closed at the end of this statement, so the whole book is on disk
    // before Boot reads it. It lies in the scratch folder and goes away with it.
    std::ofstream(assets / "Levels.json") << book.dump();

    Boot(assets);
    // The fixture's own start left level 1 in play; this start is on the
    // player's level.
    engine::Preferences::DeleteKey("LevelInPlay");
    TutorialSeen();
    Unlock(2);
    LoadShared();
    LoadMain();
    Frames(2);
    ASSERT_EQ(LevelNo(), 2);
    Solve();
    ASSERT_GT(UntilShown(), 0);
    Frames(1);
    EXPECT_EQ(Caption(), "Next (3)");
    // No level 3: the countdown leads to level 4, which solving 2 opened.
    Seconds(4.f);
    EXPECT_FALSE(Panel().Showing());
    EXPECT_EQ(LevelNo(), 4);
    EXPECT_FALSE(Manager().Level()->Locked());
}

} // namespace
