// The play screen: level buttons, the first-run tutorial and its start-up
// order, the hint flow, and the collapsible area.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "screens/hint_text.h"
#include "screens/scene_fields.h"
#include "screens/star_text.h"
#include "tests/screens/play_scene_fixture.h"

namespace {

using engine::Vector2Int;
using screens_test::PlayScene;

// There is no SetUp here on purpose of order: a test that wants no tutorial calls TutorialSeen()
// before LoadMain(), and one about the first run leaves it out. The lookups dereference what Find
// returns, so a renamed object in the scene crashes the test instead of failing it.
struct GamePlayPanelTest : PlayScene {
    engine::Button& Button(const std::string& name) {
        return *Find("UI/GamePlayPanel/LevelPanel/" + name)->GetComponent<engine::Button>();
    }
    std::string Title() {
        return Find("UI/GamePlayPanel/LevelPanel/LevelTitle")->GetComponent<engine::Text>()->text();
    }
};

TEST_F(GamePlayPanelTest, LevelButtonsFollowTheLoadedLevelAndItsSuccessor) {
    TutorialSeen();
    LoadMain();
    Frames(2);
    EXPECT_EQ(Title(), "Level 1");
    EXPECT_FALSE(Button("Previous").interactable()); // level 1 has no predecessor
    EXPECT_FALSE(Button("Next").interactable());     // level 2 is locked

    // Level 1 opens level 2 when it is solved, which is what lets Next come alive after the reload
    // further down.
    Solve();
    // Solved: level 2 is open now, but the buttons wait for the next load.
    EXPECT_FALSE(Button("Next").interactable());
    Frames(60); // the card has come and covers the screen; a restart behind it
    Play().OnClickRestart();
    EXPECT_TRUE(Button("Next").interactable());

    // Raising onClick runs the button's subscribers directly, without a pointer event. Level 3 is
    // still locked, so Next goes dark again on level 2 while Previous lights up.
    Button("Next").onClick.Raise();
    EXPECT_EQ(LevelNo(), 2);
    EXPECT_EQ(Title(), "Level 2");
    EXPECT_TRUE(Button("Previous").interactable());
    EXPECT_FALSE(Button("Next").interactable());
    Button("Previous").onClick.Raise();
    EXPECT_EQ(LevelNo(), 1);
}

TEST_F(GamePlayPanelTest, NextIsDisabledOnTheLastLevel) {
    TutorialSeen();
    // The locks are opened before the scene loads because the scene picks its opening level from
    // them: with 2 to 240 open it starts on 240, the last one.
    for (int level = 2; level <= 240; ++level)
        Unlock(level);
    LoadMain();
    Frames(2);
    EXPECT_EQ(LevelNo(), 240);
    EXPECT_FALSE(Button("Next").interactable());
    EXPECT_TRUE(Button("Previous").interactable());
}

TEST_F(GamePlayPanelTest, FirstStartMarksLevelOnesTouchWithoutAHint) {
    LoadMain();
    EXPECT_EQ(LevelNo(), 1);
    EXPECT_TRUE(Play().Showing());
    Frames(1);
    EXPECT_TRUE(Get<TutorialPanel>()->Showing());
    EXPECT_EQ(Hinted(), Move(0));
    // Showing the guide does not yet count as having seen it; the key is still missing while the
    // first touch is awaited.
    EXPECT_FALSE(engine::Preferences::HasKey("TutorialShowed"));

    // The mark is the lesson, not a hint the player asked for; solved, the
    // next opening level keeps the guide but marks nothing.
    Touch(Move(0));
    EXPECT_FALSE(Board().Hinted);
    // Half a second is 30 frames, short of the roughly 54 after which the level complete card
    // comes up, so level 2 is loaded by hand before the card can interfere.
    Seconds(0.5f);
    Manager().LoadLevel(2);
    Frames(2);
    EXPECT_TRUE(Get<TutorialPanel>()->Showing());
    EXPECT_EQ(Hinted(), Vector2Int(-1, -1));
    for (const auto& line : log.ErrorLines())
        ADD_FAILURE() << line;
}

// Here a second load replaces the board before any frame has run. The tutorial's mark must land on
// the new board, and the start-up must not log an error on the way.
TEST_F(GamePlayPanelTest, ALoadBeforeTheFirstFrameStillMarksTheTouch) {
    LoadMain();
    Manager().LoadLevel(1);
    Frames(1);
    EXPECT_EQ(Hinted(), Move(0));
    for (const auto& line : log.ErrorLines())
        ADD_FAILURE() << line;
}

struct FiveMoveLevel : GamePlayPanelTest {
    static constexpr int kLevel = 18; // the book's level 18 has a five-move solution
    void SetUp() override {
        TutorialSeen();
        Unlock(kLevel);
        LoadMain();
        Frames(2);
        Manager().LoadLevel(kLevel);
        // Move() indexes the stored solution without a check, and the tests below go up to index
        // 4. A failed assertion in SetUp keeps the test body from running at all.
        ASSERT_EQ(Manager().Level()->Moves()->size(), 5u);
        Frames(1);
    }
    // Presses the hint button and returns what glows after a frame.
    Vector2Int PressHint() {
        Play().OnClickHint();
        Frames(1);
        return Hinted();
    }
};

TEST_F(FiveMoveLevel, FollowedHintsPlayTheDesignedSolutionWithoutAReload) {
    // Loads() reads the stored game count, which goes up by one with a level load. An unchanged
    // count at the end shows that the hints worked on the board in play.
    const int loads = Loads();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PressHint(), Move(i)) << "press " << i + 1;
        Touch(Move(i));
        Frames(2);
        EXPECT_EQ(Hinted(), Vector2Int(-1, -1));
    }
    EXPECT_EQ(Loads(), loads);
    EXPECT_EQ(Board().TouchCount, 5);
    EXPECT_EQ(Board().Result(), std::optional<bool>(true));
}

TEST_F(FiveMoveLevel, AHintAfterTouchesOfTheOwnGoesOnFromThere) {
    const int loads = Loads();
    Touch(Move(0));
    Touch(Move(3));
    Frames(1);
    // Moves 0 and 3 are made; the hint names one still needed.
    EXPECT_EQ(PressHint(), Move(1));
    EXPECT_EQ(Loads(), loads);
    EXPECT_EQ(Board().TouchCount, 2);
    // After moves 0 and 3 the open ones are 1, 2 and 4. Move 1 already glows from the press above;
    // touching it and pressing again marks 2, then 4. No press follows move 4, since the board is
    // solved by then.
    for (int i : {1, 2, 4}) {
        EXPECT_EQ(Hinted(), Move(i));
        Touch(Move(i));
        Frames(1);
        if (i != 4) PressHint();
    }
    EXPECT_EQ(Board().TouchCount, 5);
    EXPECT_EQ(Board().Result(), std::optional<bool>(true));
}

TEST_F(FiveMoveLevel, AnotherPressWhileAPieceGlowsMarksTheSame) {
    EXPECT_EQ(PressHint(), Move(0));
    EXPECT_EQ(PressHint(), Move(0));
    // Asking for a hint does not by itself make the attempt a hinted one; the flag is set once the
    // marked piece has been touched, as the restart test shows.
    EXPECT_FALSE(Board().Hinted);
}

TEST_F(FiveMoveLevel, RestartStartsAnUnhintedAttempt) {
    PressHint();
    Touch(Move(0));
    Frames(2);
    EXPECT_TRUE(Board().Hinted);
    Play().OnClickRestart();
    Frames(1);
    EXPECT_FALSE(Board().Hinted);
    // The first hint is due again although Move(0) was made before the restart, so progress is
    // judged by the new board and not carried over.
    EXPECT_EQ(PressHint(), Move(0));
}

TEST_F(FiveMoveLevel, LoadingAnotherLevelTakesTheMark) {
    PressHint();
    // The level changes while the piece still glows, with no touch to put the mark out first.
    Manager().LoadLevel(1);
    Frames(2);
    EXPECT_EQ(Hinted(), Vector2Int(-1, -1));
}

TEST_F(FiveMoveLevel, UndoRevertsTheNewestTouch) {
    Touch(Move(0));
    ASSERT_EQ(Board().TouchCount, 1);
    Play().OnClickUndo();
    EXPECT_EQ(Board().TouchCount, 0);
}

TEST_F(GamePlayPanelTest, TheMoreAreaTurnsBackFromTheHeightItReached) {
    TutorialSeen();
    LoadMain();
    Frames(2);
    auto& area =
        *Find("UI/GamePlayPanel/LevelPanel/MoreContent")->GetComponent<engine::RectTransform>();
    const float full = 140.f; // one entry
    Play().OnClickMore();
    // The first step runs in the frame of the toggle.
    EXPECT_GT(area.rectSize().y, 0.f);
    Frames(2);
    const float reached = area.rectSize().y;
    // One step is 2500 / 60, about 41.7 units. The toggle's own step and two frames make three, so
    // the area stands at 125, still short of its full 140.
    EXPECT_NEAR(reached, 3.f * 2500.f * kDt, 0.5f);
    Play().OnClickMore();
    // Closing goes on from 125 and gives about 83.3 after its first step. Starting from the full
    // height would give 98.3 instead.
    EXPECT_NEAR(area.rectSize().y, reached - 2500.f * kDt, 0.5f);
    Frames(10);
    EXPECT_EQ(area.rectSize().y, 0.f);
    Play().OnClickMore();
    Frames(20);
    // Four steps would overshoot to about 166.7, so the exact comparison also checks that the
    // height is clamped, as the 0 above does at the other end.
    EXPECT_EQ(area.rectSize().y, full);
}

TEST_F(GamePlayPanelTest, TheHeaderReachesDownToItsTargetAboveTheBoard) {
    TutorialSeen();
    LoadMain();
    Frames(1);
    auto& header = *Find("UI/GamePlayPanel/LevelPanel")->GetComponent<engine::RectTransform>();
    engine::SceneObject& target = *Find("LevelPanelBottom");
    const float y = engine::Camera::main()->WorldToScreenPoint(target.transform().position()).y;
    // Screen y grows upwards here: the rectangle's y is its lower edge, and y plus height must
    // meet the top of the 1920 pixel screen.
    EXPECT_NEAR(header.screenRect().y, y, 0.5f);
    EXPECT_NEAR(header.screenRect().y + header.screenRect().height, 1920.f, 0.5f);
}

TEST_F(PlayScene, HintAndStarLabels) {
    engine::Text* text = nullptr;
    engine::Text* starText = nullptr;
    {
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("Labels");
        text = &object.AddComponent<engine::Text>();
        object.AddComponent<HintText>();
        auto& stars = engine::SceneObject::Create("Stars");
        starText = &stars.AddComponent<engine::Text>();
        stars.AddComponent<StarText>();
    }
    // The number is stored after the component was added, so the star label has to pick it up
    // later than its creation, within the one frame that follows.
    engine::Preferences::SetInt("Stars", 17);
    Frames(1);
    EXPECT_EQ(text->text(), "HINT(>)"); // the values at creation, run together
    EXPECT_EQ(starText->text(), "17");
}

} // namespace
