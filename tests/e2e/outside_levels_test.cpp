// Levels from outside the book, as a player meets them: a level code from the
// command line or a link, typed or pasted into "Play a code"; an endless run
// (the daily puzzle has tests of its own, beside sharing). None of them touches the
// book's progress; a code that cannot be played changes nothing but the
// message that says why.
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "levels/level_book_json.h"
#include "levels/level_code.h"
#include "tests/e2e/game_session.h"

namespace {

using e2e::Coord;
using e2e::GameSession;

struct OutsideLevels : GameSession {
    static constexpr const char* kTitle = "UI/GamePlayPanel/LevelPanel/LevelTitle";

    std::string BookCode(int number) const {
        return LevelCode::Encode(LevelBookJson::Load(assets / "Levels.json").Item(number));
    }
    // "More levels" in the "more" area, then the entry on its card.
    void OpenMoreLevels() {
        Press("UI/GamePlayPanel/LevelPanel/More");
        Wait(0.5f);
        Press("UI/GamePlayPanel/LevelPanel/MoreContent/MoreLevels");
        EXPECT_GE(Until("UI/PlayMorePanel", "Show"), 0);
    }
    void OpenMoreEntry(const std::string& entry) {
        OpenMoreLevels();
        Press("UI/PlayMorePanel/Card/" + entry);
        EXPECT_GE(Until("UI/PlayMorePanel", ""), 0);
        Wait(0.3f);
    }
    std::string CodeMessage() const { return Object("UI/CodePanel")["codePanel"]["message"]; }
};

TEST_F(OutsideLevels, ACodeFromTheCommandLineIsPlayedAndKeepsNoProgress) {
    seed = {{"TutorialShowed", 1}};
    launchCode = BookCode(42);
    StartToMain();
    EXPECT_EQ(Source(), "code");
    EXPECT_EQ(Text(kTitle), "Shared");
    EXPECT_EQ(Moves(), MovesOf(LevelBookJson::Load(assets / "Levels.json").Item(42)));
    EXPECT_FALSE(Interactable("UI/GamePlayPanel/LevelPanel/Previous"));
    EXPECT_FALSE(Interactable("UI/GamePlayPanel/LevelPanel/Next"));

    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    EXPECT_EQ(Text("UI/LevelCompletePanel/Card/Title"), "Shared");
    Wait(0.4f);
    EXPECT_TRUE(Shown("UI/LevelCompletePanel/Card/Stars/Slot2/Star")); // shown...
    EXPECT_EQ(Pref("Star_42"), -1);                                    // ...not stored
    EXPECT_EQ(Pref("Stars"), -1);
    EXPECT_EQ(Pref("Lock_43"), -1);

    // Next leads back to the player's own level of the book.
    Press("UI/LevelCompletePanel/Card/Next");
    ASSERT_GE(Until(kComplete, ""), 0);
    EXPECT_EQ(Source(), "book");
    EXPECT_EQ(LevelNo(), 1);
    EXPECT_EQ(Text(kTitle), "Level 1");
}

TEST_F(OutsideLevels, ALinksCodeThatCannotBePlayedIsShownAndTheGameGoesOn) {
    seed = {{"TutorialShowed", 1}, {"Lock_2", 0}};
    std::string code = BookCode(7);
    code[10] = code[10] == 'A' ? 'B' : 'A';
    launchCode = code;
    StartToMain();
    EXPECT_EQ(Source(), "book");
    EXPECT_EQ(LevelNo(), 2);
    ASSERT_GE(Until("UI/CodePanel", "Show"), 0);
    EXPECT_EQ(CodeMessage(),
              "The code does not check out: a letter is wrong or missing, or two are swapped.");
    EXPECT_EQ(Object("UI/CodePanel/Card/Field")["input"]["text"], code);
    EXPECT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_EQ(Pref("Lock_3"), -1);
}

TEST_F(OutsideLevels, PlayACodeTakesATypedOrPastedCodeAndNamesWhatIsWrong) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    OpenMoreEntry("PlayCode");
    ASSERT_EQ(Panel("UI/CodePanel"), "Show");
    EXPECT_EQ(CodeMessage(), "Type or paste the code of a level.");

    // A typed code with one letter wrong: refused, the level stays.
    std::string code = BookCode(30);
    std::string typo = code;
    typo[20] = typo[20] == 'Z' ? 'Y' : 'Z';
    Press("UI/CodePanel/Card/Field");
    Run("type " + typo + "\nframes 1\n");
    Press("UI/CodePanel/Card/Play");
    EXPECT_EQ(CodeMessage(), "The code does not check out: a letter is wrong or missing, or two "
                             "are swapped.");
    EXPECT_EQ(Source(), "book");
    EXPECT_EQ(LevelNo(), 1);
    EXPECT_EQ(Panel("UI/CodePanel"), "Show");

    // Pasted from the clipboard, it plays at once.
    engine::Device::SetClipboardText("  " + code + "\n");
    Press("UI/CodePanel/Card/Paste");
    ASSERT_GE(Until("UI/CodePanel", ""), 0);
    EXPECT_EQ(Source(), "code");
    EXPECT_EQ(Moves(), MovesOf(LevelBookJson::Load(assets / "Levels.json").Item(30)));

    // Restart and hints stay on the code's level.
    Press("UI/GamePlayPanel/BottomBar/Restart");
    EXPECT_EQ(Source(), "code");
    Press("UI/GamePlayPanel/BottomBar/Hint");
    EXPECT_EQ(Hinted(), Moves().front());
}

TEST_F(OutsideLevels, EndlessPlayGoesFromOneGeneratedLevelToTheNext) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    OpenMoreEntry("Endless");
    ASSERT_EQ(Panel("UI/EndlessPanel"), "Show");
    Press("UI/EndlessPanel/Card/Hard");
    ASSERT_GE(Until("UI/EndlessPanel", ""), 0);
    EXPECT_EQ(Source(), "endless");
    EXPECT_EQ(Text(kTitle), "Endless \u00b7 Hard 1");
    const auto first = Moves();
    EXPECT_GE(first.size(), 9u);
    EXPECT_LE(first.size(), 12u);

    // Restart keeps the level; the next button skips to a new one.
    Press("UI/GamePlayPanel/BottomBar/Restart");
    EXPECT_EQ(Moves(), first);
    ASSERT_TRUE(Interactable("UI/GamePlayPanel/LevelPanel/Next"));
    Press("UI/GamePlayPanel/LevelPanel/Next");
    EXPECT_EQ(Text(kTitle), "Endless \u00b7 Hard 2");
    EXPECT_NE(Moves(), first);

    // Solved, the countdown leads on to the next generated level.
    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    ASSERT_GE(Until(kComplete, "", 400), 0);
    EXPECT_EQ(Source(), "endless");
    EXPECT_EQ(Text(kTitle), "Endless \u00b7 Hard 3");
    EXPECT_EQ(Pref("Stars"), -1);
}

TEST_F(OutsideLevels, AfterTheLastLevelTheClosingPopUpOffersEndlessPlay) {
    seed = {{"TutorialShowed", 1}, {"Lock_240", 0}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 240);
    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    const std::string popUp = "SharedUIManager/PopUpPanel";
    Press("UI/LevelCompletePanel/Card/Next");
    ASSERT_GE(Until(popUp, "Show"), 0);
    EXPECT_EQ(Text(popUp + "/Card/Button3/Caption"), "Endless play");
    Press(popUp + "/Card/Button3");
    ASSERT_GE(Until("UI/EndlessPanel", "Show"), 0);
    EXPECT_EQ(Panel(kComplete), "");
    Press("UI/EndlessPanel/Card/Medium");
    ASSERT_GE(Until("UI/EndlessPanel", ""), 0);
    EXPECT_EQ(Source(), "endless");
    EXPECT_GE(Moves().size(), 6u);
    EXPECT_LE(Moves().size(), 8u);
}

} // namespace
