// The first minute of a new player, end to end: the opening levels each say
// one sentence on the guide strip (level 1 marks its touch, level 2 leaves it
// to the player, level 3 names the goal), the guide leaves for good once they
// are solved or it is closed, it never comes over a code, the daily puzzle or
// endless play, and the "How to play" card opens from the play screen by a
// press or by the keyboard and closes by press and by Escape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level_book_json.h"
#include "levels/level_code.h"
#include "tests/e2e/keyboard_session.h"

namespace {

using e2e::Coord;

constexpr const char* kGuide = "UI/TutorialPanel";
constexpr const char* kCaptionPath = "UI/TutorialPanel/Strip/Caption";
constexpr const char* kCard = "UI/HowToPlayPanel";
constexpr const char* kHowToPlay = "UI/GamePlayPanel/LevelPanel/HowToPlay";

const std::vector<std::string> kOpeningSentences = {
    "A touch turns the piece and its neighbours over.",
    "Your turn: find the one touch that makes them all match.",
    "Make every piece show the same side: either side wins.",
};

struct FirstMinute : e2e::KeyboardSession {
    std::string Caption() const { return Text(kCaptionPath); }
    bool GuideUp() const { return Panel(kGuide) == "Show"; }
    // Plays the level's solution and waits through its card into the next.
    void SolveIntoTheNext() {
        const int level = LevelNo();
        PlaySolution();
        ASSERT_GE(Until(kComplete, "Show"), 0);
        Press("UI/LevelCompletePanel/Card/Next");
        ASSERT_GE(Until(kComplete, ""), 0);
        Frames(2);
        ASSERT_EQ(LevelNo(), level + 1);
    }
    // "More levels" in the "more" area, then the entry on its card.
    void OpenMoreEntry(const std::string& entry) {
        Press("UI/GamePlayPanel/LevelPanel/More");
        Wait(0.5f);
        Press("UI/GamePlayPanel/LevelPanel/MoreContent/MoreLevels");
        ASSERT_GE(Until("UI/PlayMorePanel", "Show"), 0);
        Press("UI/PlayMorePanel/Card/" + entry);
        ASSERT_GE(Until("UI/PlayMorePanel", ""), 0);
        Wait(0.3f);
    }
};

TEST_F(FirstMinute, TheOpeningLevelsSayTheRuleAndTheGuideLeavesOnceTheyAreSolved) {
    StartToMain();
    ASSERT_EQ(LevelNo(), 1);
    ASSERT_TRUE(GuideUp());
    EXPECT_EQ(Caption(), kOpeningSentences[0]);
    // Level 1 shows its one touch: the piece glows, and turning it turns its
    // neighbours too, three pieces in all.
    ASSERT_EQ(Moves().size(), 1u);
    EXPECT_EQ(Hinted(), Moves().front());
    TapTile(Moves().front());
    Frames(1);
    ASSERT_EQ(Board()["result"], true);
    // Solved, the sentence stays until the next level: never "Stuck?".
    while (!Shown(kComplete)) {
        ASSERT_EQ(Caption(), kOpeningSentences[0]);
        Frames(1);
    }
    // A lesson, not a hint: level 1 earns its three stars.
    ASSERT_GE(Until(kComplete, "Show"), 0);
    EXPECT_EQ(Pref("Star_1"), 3);
    Press("UI/LevelCompletePanel/Card/Next");
    ASSERT_GE(Until(kComplete, ""), 0);
    Frames(2);

    // Level 2: the touch is the player's to find.
    ASSERT_EQ(LevelNo(), 2);
    EXPECT_TRUE(GuideUp());
    EXPECT_EQ(Caption(), kOpeningSentences[1]);
    EXPECT_EQ(Hinted(), std::nullopt);
    SolveIntoTheNext();

    // Level 3: either side wins.
    EXPECT_TRUE(GuideUp());
    EXPECT_EQ(Caption(), kOpeningSentences[2]);
    EXPECT_EQ(Pref("TutorialShowed"), -1);
    PlaySolution();
    // Solving the last opening level sends the guide away, for good.
    EXPECT_GE(Until(kGuide, ""), 0);
    EXPECT_EQ(Pref("TutorialShowed"), 1);
    ASSERT_GE(Until(kComplete, "Show"), 0);
    Press("UI/LevelCompletePanel/Card/Next");
    ASSERT_GE(Until(kComplete, ""), 0);
    Frames(2);
    EXPECT_EQ(LevelNo(), 4);
    EXPECT_FALSE(GuideUp());

    // In the next run too, the guide stays away.
    StartToMain();
    EXPECT_EQ(LevelNo(), 4);
    Wait(0.5f);
    EXPECT_FALSE(GuideUp());
}

TEST_F(FirstMinute, TheGuideKeepsItsPlaceAcrossARunAndNamesTheWayOutWhenStuck) {
    StartToMain();
    TapTile(Moves().front());
    ASSERT_GE(Until(kComplete, "Show"), 0);
    // Left on level 2: the next run takes the guide up there.
    StartToMain();
    ASSERT_EQ(LevelNo(), 2);
    EXPECT_TRUE(GuideUp());
    EXPECT_EQ(Caption(), kOpeningSentences[1]);

    // Touches well past the solution without solving it: the guide points
    // at Hint, and a hint asked for is named while it glows.
    const Coord solution = Moves().front();
    Coord other{0, 0};
    if (other == solution) other = {1, 3};
    for (int i = 0; i < 4; ++i) {
        TapTile(other);
        Frames(2);
    }
    ASSERT_NE(Board()["result"], true);
    Frames(1);
    EXPECT_EQ(Caption(), "Stuck? Press Hint for the next move.");
    Press("UI/GamePlayPanel/BottomBar/Hint");
    Frames(1);
    ASSERT_TRUE(Hinted().has_value());
    EXPECT_EQ(Caption(), "Touch the glowing piece.");

    // Closed, it is gone for good, Escape included.
    Run("key Escape\nframes 2\n");
    EXPECT_GE(Until(kGuide, ""), 0);
    EXPECT_EQ(Pref("TutorialShowed"), 1);
    StartToMain();
    Wait(0.5f);
    EXPECT_FALSE(GuideUp());
}

TEST_F(FirstMinute, TheGuideNeverComesOverAFriendsCode) {
    // A friend's code on a fresh install.
    launchCode = LevelCode::Encode(LevelBookJson::Load(assets / "Levels.json").Item(1));
    StartToMain();
    Wait(0.5f);
    EXPECT_EQ(Object("LevelManager")["level"]["source"], "code");
    EXPECT_FALSE(GuideUp());
    EXPECT_EQ(Hinted(), std::nullopt);
    EXPECT_EQ(Pref("TutorialShowed"), -1);
}

TEST_F(FirstMinute, TheGuideNeverComesOverTheDailyPuzzleOrEndlessPlay) {
    // From the book's level 1 to the daily puzzle and to endless play.
    StartToMain();
    ASSERT_TRUE(GuideUp());
    OpenMoreEntry("Daily");
    // Today's, from the card of recent days the entry opens.
    Press("UI/DailyPanel/Card/Days/Day0/Face");
    ASSERT_GE(Until("UI/DailyPanel", ""), 0);
    EXPECT_EQ(Object("LevelManager")["level"]["source"], "daily");
    EXPECT_GE(Until(kGuide, ""), 0);
    EXPECT_EQ(Hinted(), std::nullopt);
    OpenMoreEntry("Endless");
    Press("UI/EndlessPanel/Card/Easy");
    ASSERT_GE(Until("UI/EndlessPanel", ""), 0);
    Wait(0.3f);
    EXPECT_EQ(Object("LevelManager")["level"]["source"], "endless");
    EXPECT_FALSE(GuideUp());
    // Not closed, only out of the way: the opening is still to be taught.
    EXPECT_EQ(Pref("TutorialShowed"), -1);
}

TEST_F(FirstMinute, HowToPlayOpensFromThePlayScreenAndClosesByPressAndEscape) {
    seed = {{"TutorialShowed", 1}, {"Lock_12", 0}};
    StartToMain();
    TapTile(Moves().front());
    Frames(2);
    const int touches = Board()["touchCount"];

    // By press: the card, its title, the rule and its picture of one touch.
    Press(kHowToPlay);
    ASSERT_GE(Until(kCard, "Show"), 0);
    EXPECT_EQ(Text("UI/HowToPlayPanel/Card/Title"), "How to play");
    EXPECT_EQ(Text("UI/HowToPlayPanel/Card/Rule"),
              "A touch turns the piece and its neighbours over. Make every piece show the same "
              "side to win.");
    EXPECT_TRUE(Shown("UI/HowToPlayPanel/Card/Picture/Before/Touch"));
    EXPECT_TRUE(Shown("UI/HowToPlayPanel/Card/Picture/After"));
    // Escape closes it, and the level goes on as it stood.
    Run("key Escape\nframes 2\n");
    ASSERT_GE(Until(kCard, ""), 0);
    EXPECT_EQ(Board()["touchCount"], touches);
    EXPECT_EQ(Scene(), "Main");

    // Its own controls close it too.
    for (const char* control : {"GotIt", "Close"}) {
        Press(kHowToPlay);
        ASSERT_GE(Until(kCard, "Show"), 0);
        Press(std::string(kCard) + "/Card/" + control);
        EXPECT_GE(Until(kCard, ""), 0) << control;
    }

    // The open "more" area lies over the "?": it is out of reach meanwhile.
    Press("UI/GamePlayPanel/LevelPanel/More");
    Wait(0.5f);
    EXPECT_NE(Refusal(std::string("press ") + kHowToPlay + "\n"), "");
    Run("key Escape\nframes 2\n");
    Wait(0.5f);

    // By keys alone: Tab reaches the "?", Return opens the card with the
    // ring inside it, Escape closes it and the ring comes back.
    PressByKeys(kHowToPlay);
    ASSERT_GE(Until(kCard, "Show"), 0);
    EXPECT_EQ(Focus().rfind(std::string(kCard) + "/Card/", 0), 0u) << Focus();
    Key("Escape");
    ASSERT_GE(Until(kCard, ""), 0);
    Frames(2);
    EXPECT_EQ(Focus(), kHowToPlay);
    EXPECT_EQ(Board()["touchCount"], touches);
}

TEST_F(FirstMinute, HowToPlayIsAtHandOnTheFirstLevelUnderTheGuide) {
    StartToMain();
    ASSERT_TRUE(GuideUp());
    Press(kHowToPlay);
    ASSERT_GE(Until(kCard, "Show"), 0);
    // Escape closes the card on top, and only that: the guide stays.
    Run("key Escape\nframes 2\n");
    ASSERT_GE(Until(kCard, ""), 0);
    EXPECT_TRUE(GuideUp());
    EXPECT_EQ(Pref("TutorialShowed"), -1);
    EXPECT_EQ(Hinted(), Moves().front());
}

} // namespace
