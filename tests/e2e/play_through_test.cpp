// The game end to end, as a player meets it: the first start with its
// tutorial, solving levels and the level complete panel's countdown, hints,
// the level select, the last level's closing pop-up and a screenshot. Each
// test is a fresh installation driven through the headless runner's scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/device/device.h"
#include "engine/render/png.h"
#include "levels/levels.h"
#include "tests/e2e/game_session.h"

namespace {

using e2e::Coord;
using e2e::GameSession;

struct PlayThrough : GameSession {};

TEST_F(PlayThrough, FirstStartComesUpWithTheTutorialAndNoCover) {
    Start();
    EXPECT_EQ(Scene(), "Start");
    // Nothing is left to load: the play scene replaces the start scene at
    // the end of the first frame, with no cover, and none comes later.
    Frames(1);
    ASSERT_EQ(Scene(), "Main");
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(Panel(kCover), "") << "frame " << i;
        Frames(1);
    }

    EXPECT_EQ(LevelNo(), 1);
    EXPECT_EQ(Text("UI/GamePlayPanel/LevelPanel/LevelTitle"), "Level 1");
    EXPECT_EQ(Panel("UI/TutorialPanel"), "Show");
    EXPECT_EQ(Text("UI/TutorialPanel/Strip/Caption"),
              "A touch turns the piece and its neighbours over.");
    EXPECT_EQ(Hinted(), Moves().front());
    // The board marks the piece under the overlay.
    const auto mark = Object("HintGlow")["hintGlow"];
    EXPECT_EQ((Coord{mark["x"].get<int>(), mark["y"].get<int>()}), Moves().front());
    // The guide stays until the opening levels are solved or it is closed.
    EXPECT_EQ(Pref("TutorialShowed"), -1);

    // The overlay's own control closes it, for good.
    Press("UI/TutorialPanel/Strip/Close");
    Wait(0.4f);
    EXPECT_EQ(Panel("UI/TutorialPanel"), "");
    EXPECT_EQ(Pref("TutorialShowed"), 1);
    EXPECT_EQ(Hinted(), Moves().front()); // the mark still waits for its touch
}

TEST_F(PlayThrough, SolvingLevelOneCountsDownIntoLevelTwo) {
    StartToMain();
    const auto moves = Moves();
    ASSERT_EQ(moves.size(), 1u);
    TapTile(moves[0]);
    Frames(1); // the solving touch
    ASSERT_EQ(Board()["result"], true);

    // 0.9 s after the touch: 0.1 s and 0.8 s of 1/60 s frames.
    int frames = 0;
    while (!Shown(kComplete) && frames < 120) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 54, 1);
    EXPECT_EQ(Text("UI/LevelCompletePanel/Card/Title"), "Level 1");

    ASSERT_GE(Until(kComplete, "Show"), 0);
    // Stars 0.1 s apart, and the countdown, frame by frame.
    std::vector<int> starFrame(3, -1);
    std::vector<std::string> captions;
    for (int frame = 0; Panel(kComplete) == "Show" && frame < 400; ++frame) {
        for (int i = 0; i < 3; ++i)
            if (starFrame[i] < 0 &&
                Shown("UI/LevelCompletePanel/Card/Stars/Slot" + std::to_string(i) + "/Star"))
                starFrame[i] = frame;
        if (captions.empty() || captions.back() != Text(kCaption))
            captions.push_back(Text(kCaption));
        Frames(1);
    }
    EXPECT_EQ(starFrame[0], 0);
    EXPECT_NEAR(starFrame[1], 6, 1);
    EXPECT_NEAR(starFrame[2], 12, 1);
    EXPECT_EQ(captions, std::vector<std::string>({"Next (3)", "Next (2)", "Next (1)"}));

    // Level 2 loads by itself once the panel has gone.
    EXPECT_GE(Until(kComplete, ""), 0);
    EXPECT_EQ(LevelNo(), 2);
    EXPECT_EQ(Text("UI/GamePlayPanel/LevelPanel/LevelTitle"), "Level 2");
    EXPECT_FALSE(Interactable("UI/GamePlayPanel/LevelPanel/Next"));
    EXPECT_TRUE(Interactable("UI/GamePlayPanel/LevelPanel/Previous"));
    EXPECT_EQ(Pref("Lock_2"), 0);
    EXPECT_EQ(Pref("Star_1"), 3);
    EXPECT_EQ(Pref("Stars"), 3);

    // The next run resumes on level 2, where the guide leaves the touch to
    // the player: its sentence, and nothing marked.
    StartToMain();
    EXPECT_EQ(LevelNo(), 2);
    EXPECT_EQ(Panel("UI/TutorialPanel"), "Show");
    EXPECT_EQ(Text("UI/TutorialPanel/Strip/Caption"),
              "Your turn: find the one touch that makes them all match.");
    EXPECT_EQ(Hinted(), std::nullopt);
    EXPECT_FALSE(Interactable("UI/GamePlayPanel/LevelPanel/Next"));

    // Solved, then replayed from the panel: now level 3 is open.
    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    EXPECT_FALSE(Interactable("UI/GamePlayPanel/LevelPanel/Next"));
    Press("UI/LevelCompletePanel/Card/Restart");
    ASSERT_GE(Until(kComplete, ""), 0);
    EXPECT_EQ(LevelNo(), 2);
    EXPECT_TRUE(Interactable("UI/GamePlayPanel/LevelPanel/Next"));
}

TEST_F(PlayThrough, TheLevelSelectShowsTheProgressAndOpensOnlyUnlockedLevels) {
    seed = {{"TutorialShowed", 1}, {"Lock_2", 0}, {"Lock_3", 0},
            {"Star_1", 3},         {"Star_2", 1}, {"Stars", 4}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 3);
    Press("UI/GamePlayPanel/BottomBar/Levels");
    ASSERT_GE(Until("UI/LevelsPanel", "Show"), 0);

    const std::string grid = "UI/LevelsPanel/Grid/Level";
    auto tile = [&](int n) { return Object(grid + std::to_string(n))["levelTile"]; };
    auto sprites = [&](int n) {
        std::vector<std::string> names;
        for (const auto& star : Objects(grid + std::to_string(n) + "/Face/Stars/Star"))
            names.push_back(star["image"]["sprite"]);
        return names;
    };
    EXPECT_EQ(tile(1)["star"], 3);
    EXPECT_EQ(sprites(1), std::vector<std::string>(3, "star_filled"));
    EXPECT_EQ(sprites(2), (std::vector<std::string>{"star_filled", "star_empty", "star_empty"}));
    EXPECT_EQ(sprites(3), std::vector<std::string>(3, "star_empty"));
    for (int n : {1, 2, 3}) {
        EXPECT_FALSE(Shown(grid + std::to_string(n) + "/Face/Lock")) << n;
        EXPECT_EQ(tile(n)["locked"], false) << n;
        EXPECT_EQ(tile(n)["current"], n == 3) << n;
    }
    for (int n : {4, 5, 60}) {
        EXPECT_TRUE(Shown(grid + std::to_string(n) + "/Face/Lock")) << n;
        EXPECT_EQ(tile(n)["locked"], true) << n;
        // A locked level still shows its number, and no stars.
        EXPECT_EQ(Text(grid + std::to_string(n) + "/Face/Number"), std::to_string(n)) << n;
        EXPECT_FALSE(Shown(grid + std::to_string(n) + "/Face/Stars")) << n;
    }
    EXPECT_EQ(Text("UI/LevelsPanel/StarTotal/Count"), "4");

    // A locked level answers the press with a shake, and nothing opens.
    Press(grid + "5");
    EXPECT_EQ(tile(5)["shaking"], true);
    Wait(0.4f);
    EXPECT_EQ(tile(5)["shaking"], false);
    EXPECT_EQ(Panel("UI/LevelsPanel"), "Show");
    EXPECT_EQ(LevelNo(), 3);

    // An unlocked one loads at once and the panel closes.
    Press(grid + "2");
    EXPECT_EQ(LevelNo(), 2);
    EXPECT_EQ(Panel("UI/LevelsPanel"), "HideAnimation");
    EXPECT_GE(Until("UI/LevelsPanel", ""), 0);
    EXPECT_EQ(Text("UI/GamePlayPanel/LevelPanel/LevelTitle"), "Level 2");
}

TEST_F(PlayThrough, TheLastLevelEndsWithTheClosingPopUp) {
    seed["TutorialShowed"] = 1;
    for (int n = 2; n <= 240; ++n)
        seed["Lock_" + std::to_string(n)] = 0;
    StartToMain();
    ASSERT_EQ(LevelNo(), 240);
    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    Frames(1);
    EXPECT_EQ(Text(kCaption), "Complete");
    Wait(4.f);
    EXPECT_EQ(Text(kCaption), "Complete");
    EXPECT_EQ(Panel(kComplete), "Show");
    EXPECT_EQ(LevelNo(), 240);

    // The panel covers the play screen: no finger reaches its restart, so
    // the runner refuses the press, and nothing restarts.
    const int loads = Pref("TOTAL_GAME_COUNT");
    EXPECT_EQ(Refusal("press UI/GamePlayPanel/BottomBar/Restart\nframes 2\n"),
              "line 1: press: 'UI/GamePlayPanel/BottomBar/Restart' is covered by "
              "'UI/LevelCompletePanel/Dim'");
    Frames(2);
    EXPECT_EQ(Pref("TOTAL_GAME_COUNT"), loads);

    const std::string popUp = "SharedUIManager/PopUpPanel";
    Press("UI/LevelCompletePanel/Card/Next");
    ASSERT_GE(Until(popUp, "Show"), 0);
    EXPECT_EQ(Text(popUp + "/Card/Title"), "Congratulations!");
    EXPECT_EQ(Text(popUp + "/Card/Message"),
              "You have completed all levels. More levels are coming soon.");
    EXPECT_EQ(Text(popUp + "/Card/Button0/Caption"), "Exit");
    EXPECT_EQ(Text(popUp + "/Card/Button1/Caption"), "Play again");

    // "Play again" leaves the player on the play screen with the level set up
    // afresh, every control in reach and the board answering.
    Press(popUp + "/Card/Button1");
    EXPECT_GE(Until(popUp, ""), 0);
    EXPECT_GE(Until(kComplete, ""), 0);
    EXPECT_FALSE(engine::Device::QuitRequested());
    EXPECT_EQ(Pref("TOTAL_GAME_COUNT"), loads + 1);
    EXPECT_EQ(LevelNo(), 240);
    EXPECT_EQ(Board()["touchCount"], 0);
    Press("UI/GamePlayPanel/BottomBar/Levels");
    ASSERT_GE(Until("UI/LevelsPanel", "Show"), 0);
    Press("UI/LevelsPanel/Back");
    ASSERT_GE(Until("UI/LevelsPanel", ""), 0);
    TapTile(Moves()[0]);
    Frames(2);
    EXPECT_EQ(Board()["touchCount"], 1);
    Press("UI/GamePlayPanel/BottomBar/Restart");
    EXPECT_EQ(Board()["touchCount"], 0);
    EXPECT_EQ(LevelNo(), 240);

    // Solved again, "Exit" quits.
    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    Press("UI/LevelCompletePanel/Card/Next");
    ASSERT_GE(Until(popUp, "Show"), 0);
    Press(popUp + "/Card/Button0");
    EXPECT_TRUE(engine::Device::QuitRequested());

    // The run ends with that frame, its last line says so, and nothing plays on.
    ASSERT_TRUE(runner->quit());
    const long long frame = rt->FrameCount();
    Run("frames 30\ndump\n");
    EXPECT_EQ(rt->FrameCount(), frame);
    std::istringstream lines(out.str());
    std::string line, last;
    while (std::getline(lines, line))
        last = line;
    const nlohmann::json quit = nlohmann::json::parse(last);
    EXPECT_EQ(quit["quit"], true);
    EXPECT_EQ(quit["frame"], frame);
}

TEST_F(PlayThrough, TheCKeyWritesAScreenshotIntoThePicturesFolder) {
    std::filesystem::create_directories(home / "Pictures");
    StartToMain();
    Run("key C\nframes 1\n");
    std::vector<std::filesystem::path> shots;
    for (const auto& folder : {home.path(), DataFolder(), home / "Pictures"})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".png") shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].parent_path(), home / "Pictures");
    EXPECT_TRUE(std::regex_match(shots[0].filename().string(),
                                 std::regex(R"(Screenshot_\d{8}_\d{5,6}\.png)")))
        << shots[0];
    const auto image = engine::ReadPng(shots[0].string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 1920);
    EXPECT_EQ(log.DebugLines().back(), "Screen Shot Captured");
}

TEST_F(PlayThrough, ALevelAddedAfterTheLastOneSolvedIsThereToPlayNext) {
    // The player had solved every level; the book has grown by one since.
    UseScratchAssets();
    {
        Levels book =
            Levels::FromJsonText(storage_test::ReadAll(assets / "Levels.json"), "Levels.json");
        Level added = book.Item(1);
        added.SetLevelNo(241);
        book.AddOrUpdateLevel(added);
        std::ofstream(assets / "Levels.json") << book.ToJsonText();
    }
    seed = {{"TutorialShowed", 1}, {"Lock_240", 0}, {"Star_240", 3}, {"Stars", 3}};
    StartToMain();
    EXPECT_EQ(LevelNo(), 241) << "the game opens on the new level";
    Press("UI/GamePlayPanel/BottomBar/Levels");
    Until("UI/LevelsPanel", "Show");
    Press("UI/LevelsPanel/Grid/Level241");
    EXPECT_EQ(LevelNo(), 241);
}

} // namespace
