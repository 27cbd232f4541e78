// Every panel of the game by keys alone: Tab reaches the controls of the panel
// on top (and only those), Return presses them, and one Escape closes the top
// panel and nothing under it: the "more" area, the "More levels" card and
// the cards behind it, the level select, the first-run guide, the rating
// question and the closing pop-up. A letter typed into a text field is the
// field's, never a shortcut or a debug key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "screens/rating_popup.h"
#include "screens/shared_ui_manager.h"
#include "tests/e2e/keyboard_session.h"

namespace {

using e2e::Coord;

struct KeyboardPanels : e2e::KeyboardSession {
    static constexpr const char* kPlay = "UI/GamePlayPanel";
    static constexpr const char* kMore = "UI/GamePlayPanel/LevelPanel/More";
    static constexpr const char* kMoreArea = "UI/GamePlayPanel/LevelPanel/MoreContent";
    static constexpr const char* kLevels = "UI/LevelsPanel";
    static constexpr const char* kPopUp = "SharedUIManager/PopUpPanel";
    static constexpr const char* kRating = "SharedUIManager/RatingPopUp";

    bool MoreOpen() const { return Object(kPlay)["moreContent"].get<bool>(); }
    // Every control the focus ring walks through now, once round.
    std::vector<std::string> Ring() {
        std::vector<std::string> ring;
        for (int i = 0; i < 40; ++i) {
            Key("Tab");
            if (Focus().empty() || (!ring.empty() && Focus() == ring.front())) break;
            ring.push_back(Focus());
        }
        return ring;
    }
    static bool AllUnder(const std::vector<std::string>& ring, const std::string& prefix) {
        return !ring.empty() && std::all_of(ring.begin(), ring.end(), [&](const std::string& p) {
            return p.rfind(prefix, 0) == 0;
        });
    }
    static bool Has(const std::vector<std::string>& ring, const std::string& path) {
        return std::find(ring.begin(), ring.end(), path) != ring.end();
    }
    // The level's solution by the cursor and Return.
    void SolveByKeys() {
        for (Coord move : Moves()) {
            WalkTo(move);
            Key("Return");
            Frames(2);
        }
    }
    std::vector<bool> Flips() const {
        std::vector<bool> flips;
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("piece")) flips.push_back(o["piece"]["flip"].get<bool>());
        return flips;
    }
};

TEST_F(KeyboardPanels, EscapeClosesTheMoreAreaAndOnlyTheTopmostOfWhatIsOpen) {
    seed = {{"TutorialShowed", 1}};
    devicePlatform = engine::DevicePlatform::IPhone; // "Rate us" is there
    StartToMain();
    PressByKeys(kMore);
    // Opened by key, the area takes the focus in; closed, it hands it back.
    EXPECT_EQ(Focus(), std::string(kMoreArea) + "/Favorite");
    Wait(0.5f);
    ASSERT_TRUE(MoreOpen());
    EXPECT_EQ(Focus(), std::string(kMoreArea) + "/Favorite");
    // In the open menu the arrows walk its entries, not the board.
    Key("Right");
    EXPECT_EQ(Focus(), std::string(kMoreArea) + "/MoreLevels");
    Key("Left");
    EXPECT_EQ(Focus(), std::string(kMoreArea) + "/Favorite");
    EXPECT_FALSE(Cursor()["shown"].get<bool>());
    const std::vector<std::string> open = Ring();
    EXPECT_TRUE(Has(open, std::string(kMoreArea) + "/Favorite"));
    EXPECT_TRUE(Has(open, std::string(kMoreArea) + "/MoreLevels"));
    FocusTo(std::string(kMoreArea) + "/MoreLevels");
    Key("Escape");
    EXPECT_FALSE(MoreOpen());
    EXPECT_EQ(Focus(), kMore);
    Wait(0.5f);
    EXPECT_FALSE(Has(Ring(), std::string(kMoreArea) + "/MoreLevels")) << "closed, out of reach";

    // With the area open under the level select, the first Escape closes
    // only the level select, the second the area.
    PressByKeys(kMore);
    Wait(0.5f);
    ASSERT_TRUE(MoreOpen());
    Key("L");
    ASSERT_GE(Until(kLevels, "Show"), 0);
    EXPECT_EQ(Focus(), "") << "the level select covers the focused entry";
    Key("Escape");
    EXPECT_GE(Until(kLevels, ""), 0);
    EXPECT_TRUE(MoreOpen());
    Key("Escape");
    EXPECT_FALSE(MoreOpen());
    // Nothing left to close: Escape does nothing.
    Key("Escape");
    Frames(30);
    EXPECT_FALSE(MoreOpen());
    EXPECT_EQ(Panel(kLevels), "");
}

TEST_F(KeyboardPanels, TheLevelSelectIsWalkedAndALevelOpenedByKeys) {
    seed = {{"TutorialShowed", 1}, {"Lock_2", 0}, {"Lock_3", 0}};
    StartToMain();
    Key("L");
    ASSERT_GE(Until(kLevels, "Show"), 0);
    const std::vector<std::string> ring = Ring();
    EXPECT_TRUE(AllUnder(ring, kLevels)) << "the play screen under it is out of reach";
    EXPECT_TRUE(Has(ring, std::string(kLevels) + "/Back"));
    // The tiles come in reading order, after the Back button above them.
    ASSERT_GE(ring.size(), 4u);
    EXPECT_EQ(ring[0], std::string(kLevels) + "/Back");
    EXPECT_EQ(ring[1], std::string(kLevels) + "/Grid/Level1");
    EXPECT_EQ(ring[3], std::string(kLevels) + "/Grid/Level3");
    PressByKeys(std::string(kLevels) + "/Grid/Level3");
    EXPECT_GE(Until(kLevels, ""), 0);
    Wait(1.f);
    EXPECT_EQ(LevelNo(), 3);
}

// Over the board, a panel takes the arrows (a gamepad's D-pad): they walk
// its controls as they stand on screen, a grid cell by cell, and the
// board's cursor under it neither moves nor touches.
TEST_F(KeyboardPanels, TheArrowsWalkTheLevelSelectAndLeaveTheBoardAlone) {
    seed = {{"TutorialShowed", 1}, {"Lock_2", 0}, {"Lock_8", 0}};
    StartToMain();
    Wait(1.f);
    Key("Up");
    ASSERT_TRUE(Cursor()["shown"].get<bool>());
    const Coord at = CursorAt();
    Key("L");
    ASSERT_GE(Until(kLevels, "Show"), 0);
    const std::string grid = std::string(kLevels) + "/Grid/";
    Key("Down"); // from nothing: the first control
    EXPECT_EQ(Focus(), std::string(kLevels) + "/Back");
    const std::vector<std::pair<const char*, std::string>> walk{
        {"Down", grid + "Level1"},  {"Right", grid + "Level2"}, {"Down", grid + "Level8"},
        {"Left", grid + "Level7"},  {"Up", grid + "Level1"},    {"Left", grid + "Level1"},
        {"Right", grid + "Level2"}, {"Down", grid + "Level8"}};
    for (const auto& [key, focus] : walk) {
        Key(key);
        EXPECT_EQ(Focus(), focus) << key;
    }
    EXPECT_EQ(CursorAt(), at) << "the cursor stayed where it was under the panel";
    Key("Return");
    EXPECT_GE(Until(kLevels, ""), 0);
    Wait(1.f);
    EXPECT_EQ(LevelNo(), 8);
    EXPECT_EQ(Board()["touchCount"].get<int>(), 0) << "no key reached the board under the panel";
}

// A book of more levels than a page: the arrows reach the page bar under
// the grid and turn the pages; on the last page, its arrow no longer
// pressable, the ring goes to the nearest control that is: the other arrow.
TEST_F(KeyboardPanels, TheLevelSelectsPagesAreTurnedByKeys) {
    seed = {{"TutorialShowed", 1}};
    UseScratchAssets();
    const std::filesystem::path book = assets / "Levels.json";
    nlohmann::json levels = nlohmann::json::parse(std::ifstream(book));
    nlohmann::json& list = levels["_levels"];
    const std::size_t shipped = list.size();
    for (std::size_t i = shipped; i < 250; ++i) {
        nlohmann::json copy = list[i % shipped];
        copy["_level"] = i + 1;
        list.push_back(copy);
    }
    std::ofstream(book) << levels.dump();
    StartToMain();
    Key("L");
    ASSERT_GE(Until(kLevels, "Show"), 0);
    const std::string bar = std::string(kLevels) + "/PageBar/";
    auto page = [&] { return Object(kLevels)["page"]["page"].get<int>(); };
    for (int i = 0; i < 12; ++i)
        Key("Down");
    EXPECT_EQ(Focus(), bar + "NextPage");
    Key("Return");
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(Focus(), bar + "NextPage");
    Key("Return");
    EXPECT_EQ(page(), 3);
    Key("Return");
    EXPECT_EQ(page(), 4);
    Key("Return");
    Frames(1);
    EXPECT_EQ(page(), 5);
    EXPECT_EQ(Focus(), bar + "PreviousPage") << "the last page's arrow is off";
    Key("Return");
    EXPECT_EQ(page(), 4);
    Key("Up");
    EXPECT_EQ(Focus(), std::string(kLevels) + "/Grid/Level235") << "the grid's bottom row, left";
}

// A panel opened by a press of the ring takes the ring in, so a gamepad's A
// goes on pressing; closed, it hands the ring back to what opened it (or,
// when that went with the menu it stood in, to the menu's button).
TEST_F(KeyboardPanels, APanelOpenedByKeyTakesTheRingInAndHandsItBack) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    PressByKeys(kMore);
    Wait(0.5f);
    PressByKeys(std::string(kMoreArea) + "/MoreLevels");
    ASSERT_GE(Until("UI/PlayMorePanel", "Show"), 0);
    EXPECT_EQ(Focus().rfind("UI/PlayMorePanel/Card/", 0), 0u) << Focus();
    Key("Escape");
    EXPECT_GE(Until("UI/PlayMorePanel", ""), 0);
    Frames(2);
    EXPECT_EQ(Focus(), kMore);

    const std::string levels = "UI/GamePlayPanel/BottomBar/Levels";
    PressByKeys(levels);
    ASSERT_GE(Until(kLevels, "Show"), 0);
    EXPECT_EQ(Focus(), std::string(kLevels) + "/Back");
    Key("Return");
    EXPECT_GE(Until(kLevels, ""), 0);
    Frames(2);
    EXPECT_EQ(Focus(), levels);
}

TEST_F(KeyboardPanels, TheFirstRunGuideClosesByEscape) {
    StartToMain();
    ASSERT_EQ(Panel("UI/TutorialPanel"), "Show");
    EXPECT_TRUE(Has(Ring(), "UI/TutorialPanel/Strip/Close"));
    Key("Escape");
    EXPECT_GE(Until("UI/TutorialPanel", ""), 0);
    EXPECT_EQ(Scene(), "Main");
}

TEST_F(KeyboardPanels, TheMoreLevelsCardsOpenAndCloseByKeys) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    const std::vector<bool> flips = Flips();
    auto openCard = [&] {
        PressByKeys(kMore);
        Wait(0.5f);
        PressByKeys(std::string(kMoreArea) + "/MoreLevels");
        ASSERT_GE(Until("UI/PlayMorePanel", "Show"), 0);
        EXPECT_FALSE(MoreOpen()) << "the entry closes the area it stands in";
    };
    openCard();
    EXPECT_TRUE(AllUnder(Ring(), "UI/PlayMorePanel/Card/"));
    Key("Escape");
    EXPECT_GE(Until("UI/PlayMorePanel", ""), 0);

    openCard();
    PressByKeys("UI/PlayMorePanel/Card/Endless");
    ASSERT_GE(Until("UI/EndlessPanel", "Show"), 0);
    EXPECT_TRUE(AllUnder(Ring(), "UI/EndlessPanel/Card/"));
    Key("Escape");
    EXPECT_GE(Until("UI/EndlessPanel", ""), 0);

    // "Play a code": the field is focused by Return; what is typed there is
    // the field's (F would flip every piece, R restart, C take a picture);
    // the first Escape ends the typing, the second closes the card.
    openCard();
    PressByKeys("UI/PlayMorePanel/Card/PlayCode");
    ASSERT_GE(Until("UI/CodePanel", "Show"), 0);
    Wait(0.3f);
    PressByKeys("UI/CodePanel/Card/Field");
    ASSERT_TRUE(Object("UI/CodePanel/Card/Field")["input"]["focused"].get<bool>());
    const int loads = Pref("TOTAL_GAME_COUNT");
    for (const char* letter : {"F", "R", "C", "L", "H"})
        Run(std::string("key ") + letter + "\ntype " + letter + "\nframes 1\n");
    EXPECT_EQ(Object("UI/CodePanel/Card/Field")["input"]["text"], "FRCLH");
    EXPECT_EQ(Flips(), flips);
    EXPECT_EQ(Pref("TOTAL_GAME_COUNT"), loads);
    EXPECT_EQ(Panel(kLevels), "");
    Key("Escape");
    EXPECT_FALSE(Object("UI/CodePanel/Card/Field")["input"]["focused"].get<bool>());
    Frames(30);
    EXPECT_EQ(Panel("UI/CodePanel"), "Show");
    Key("Escape");
    EXPECT_GE(Until("UI/CodePanel", ""), 0);
    EXPECT_EQ(Flips(), flips);
}

TEST_F(KeyboardPanels, TheRatingQuestionAnswersLaterToEscape) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    SharedUIManager::RatingPopUp()->Show(true, {});
    ASSERT_GE(Until(kRating, "Show"), 0);
    const std::vector<std::string> ring = Ring();
    EXPECT_EQ(ring, (std::vector<std::string>{std::string(kRating) + "/Card/Later",
                                              std::string(kRating) + "/Card/Rate"}));
    const int asked = Pref("Rating_NEXT_MIN_COUNT");
    Key("Escape");
    EXPECT_GE(Until(kRating, ""), 0);
    EXPECT_GT(Pref("Rating_NEXT_MIN_COUNT"), asked) << "later: asked again after more games";
    EXPECT_TRUE(State()["url"].empty()) << "no store opened";
}

TEST_F(KeyboardPanels, TheLastLevelIsSolvedByKeysAndItsClosingPopUpStaysOnEscape) {
    seed = {{"TutorialShowed", 1}, {"Lock_240", 0}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 240);
    Wait(1.f);
    SolveByKeys();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    PressByKeys("UI/LevelCompletePanel/Card/Next");
    ASSERT_GE(Until(kPopUp, "Show"), 0);
    const std::vector<std::string> ring = Ring();
    EXPECT_TRUE(AllUnder(ring, std::string(kPopUp) + "/Card/"));
    EXPECT_TRUE(Has(ring, std::string(kPopUp) + "/Card/Button3")) << "endless play";
    // Escape is "Play again": the play screen comes back, and the game goes on.
    Key("Escape");
    EXPECT_GE(Until(kPopUp, ""), 0);
    EXPECT_GE(Until(kComplete, ""), 0);
    EXPECT_FALSE(runner->quit());
    Key("R");
    Wait(1.f);
    EXPECT_EQ(LevelNo(), 240);
    EXPECT_EQ(Board()["touchCount"].get<int>(), 0);
}

} // namespace
