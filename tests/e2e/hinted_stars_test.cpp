// Stars that measure the player's own solving, as a player earns them: a
// solve that followed a hint says so on the card and earns one star, the
// progress keeps it as hinted, a later solve of the player's own earns more,
// and a later hinted solve never lowers what was earned.
#include <gtest/gtest.h>

#include "levels/level_manager.h"
#include "tests/e2e/game_session.h"

namespace {

using e2e::Coord;
using e2e::GameSession;

struct HintedStars : GameSession {
    static constexpr const char* kHint = "UI/GamePlayPanel/BottomBar/Hint";
    static constexpr const char* kCard = "UI/LevelCompletePanel/Card/";

    int StarsShown() const {
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            shown += Shown(std::string(kCard) + "Stars/Slot" + std::to_string(i) + "/Star");
        return shown;
    }
    std::string Card(const std::string& line) const { return Text(kCard + line); }
    // Waits for the card and its stars, then holds its countdown.
    void UntilCard() {
        ASSERT_GE(Until(kComplete, "Show"), 0);
        Wait(0.4f);
        Press(std::string(kCard) + "Heading");
    }
    void Retry() {
        Press(std::string(kCard) + "Restart");
        ASSERT_GE(Until(kComplete, ""), 0);
    }
    // The level select's tile of level n, as it shows the record.
    nlohmann::json TileInTheLevelSelect(int n) {
        Press("UI/GamePlayPanel/BottomBar/Levels");
        EXPECT_GE(Until("UI/LevelsPanel", "Show"), 0);
        return Object("UI/LevelsPanel/Grid/Level" + std::to_string(n))["levelTile"];
    }
    void SolveWithHints() {
        for (int i = 0; i < 20 && Board()["result"] != true; ++i) {
            Press(kHint);
            Run("follow-hint\nframes 2\n");
        }
    }
};

TEST_F(HintedStars, AHintedSolveEarnsOneStarUntilTheLevelIsSolvedAlone) {
    seed = {{"TutorialShowed", 1}, {"Lock_12", 0}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 12);

    // Followed hints all the way, in the fewest touches: one star, and the
    // card says why.
    SolveWithHints();
    ASSERT_EQ(Board()["touchCount"], 3);
    UntilCard();
    EXPECT_EQ(StarsShown(), 1);
    EXPECT_EQ(Card("Heading"), "Solved!");
    EXPECT_EQ(Card("Result/HintNote"), "Solved with a hint");
    EXPECT_EQ(Card("Result/Moves"), "Moves 3 \u00b7 Fewest 3");
    EXPECT_EQ(Card("Result/NextStar"), "Next star: solve without a hint");
    EXPECT_EQ(Pref("Star_12"), 1);
    EXPECT_EQ(Pref("Hinted_12"), 1);
    EXPECT_EQ(Pref("Stars"), 1);

    // One hinted touch, undone, still makes a hinted solve.
    Retry();
    Press(kHint);
    Run("follow-hint\nframes 2\n");
    Press("UI/GamePlayPanel/BottomBar/Undo");
    PlaySolution();
    UntilCard();
    EXPECT_EQ(StarsShown(), 1);
    EXPECT_EQ(Card("Result/HintNote"), "Solved with a hint");

    // Alone, in the fewest touches: three stars, and the record is the
    // player's own now.
    Retry();
    PlaySolution();
    UntilCard();
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(Card("Heading"), "Perfect!");
    EXPECT_FALSE(Shown(std::string(kCard) + "Result/HintNote"));
    EXPECT_EQ(Card("Result/NextStar"), "All stars earned");
    EXPECT_EQ(Pref("Star_12"), 3);
    EXPECT_EQ(Pref("Hinted_12"), 0);
    EXPECT_EQ(Pref("Stars"), 3);

    // A later hinted solve shows its one star and lowers nothing.
    Retry();
    SolveWithHints();
    UntilCard();
    EXPECT_EQ(StarsShown(), 1);
    EXPECT_EQ(Pref("Star_12"), 3);
    EXPECT_EQ(Pref("Hinted_12"), 0);
    EXPECT_EQ(Pref("Stars"), 3);

    // The level select shows the record.
    Retry();
    const auto tile = TileInTheLevelSelect(12);
    EXPECT_EQ(tile["star"], 3);
    EXPECT_EQ(tile["hinted"], false);
}

TEST_F(HintedStars, ASolveOfTheOwnWithTouchesToSpareSaysWhatTheNextStarNeeds) {
    seed = {{"TutorialShowed", 1}, {"Lock_18", 0}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 18);
    const auto moves = Moves();
    ASSERT_EQ(moves.size(), 5u);
    // A piece touched twice for nothing: seven touches for five.
    TapTile(moves[0]);
    Frames(2);
    TapTile(moves[0]);
    Frames(2);
    PlaySolution();
    UntilCard();
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_EQ(Card("Heading"), "Solved!");
    EXPECT_FALSE(Shown(std::string(kCard) + "Result/HintNote"));
    EXPECT_EQ(Card("Result/Moves"), "Moves 7 \u00b7 Fewest 5");
    EXPECT_EQ(Card("Result/NextStar"), "Next star: solve in 5 moves");
    EXPECT_EQ(Pref("Hinted_18"), -1) << "a solve of the player's own adds no key";
}

TEST_F(HintedStars, AHintedSolveIsKeptAsSuchAcrossARestartOfTheGame) {
    seed = {{"TutorialShowed", 1}, {"Lock_12", 0}, {"Star_1", 3}};
    StartToMain();
    SolveWithHints();
    UntilCard();
    Run("mark " + (home.path() / "saved").string() + "\n");
    StartToMain();
    const auto tile = TileInTheLevelSelect(12);
    EXPECT_EQ(tile["star"], 1);
    EXPECT_EQ(tile["hinted"], true);
    // Its tile wears the hint mark; a level solved alone does not.
    EXPECT_TRUE(Shown("UI/LevelsPanel/Grid/Level12/Face/HintMark"));
    EXPECT_FALSE(Shown("UI/LevelsPanel/Grid/Level1/Face/HintMark"));
}

TEST_F(HintedStars, TheDailyPuzzleFollowedByHintsKeepsOneStar) {
    const CalendarDate day{2027, 3, 14};
    seed = {{"TutorialShowed", 1}};
    today = day;
    StartToMain();
    Game::LevelManager::Instance()->PlayDaily(day);
    Frames(2);
    SolveWithHints();
    UntilCard();
    EXPECT_EQ(StarsShown(), 1);
    EXPECT_EQ(Card("Result/HintNote"), "Solved with a hint");
    EXPECT_EQ(Pref("DailyStar_20270314"), 1);
}

} // namespace
