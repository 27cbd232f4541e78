// The runner as a player's hands: quick taps each land where they were made,
// a tap no finger could make is refused, and a run never reaches outside the
// game (links are written down, "Exit" ends the run).
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/device/device.h"
#include "tests/e2e/game_session.h"

namespace {

using e2e::Coord;
using e2e::GameSession;

struct RunnerHands : GameSession {
    RunnerHands() { seed["TutorialShowed"] = 1; }
};

constexpr const char* kBar = "UI/GamePlayPanel/BottomBar";

TEST_F(RunnerHands, ButtonsPressedOneFrameApartBothClick) {
    StartToMain();
    const int sound = Pref("IsSoundEnable");
    Run(fmt::format("press {0}/Sound\nframes 1\npress {0}/Levels\nframes 4\n", kBar));
    EXPECT_NE(Pref("IsSoundEnable"), sound) << "the first of the two taps was lost";
    EXPECT_NE(Panel("UI/LevelsPanel"), "") << "the second tap was lost";
}

TEST_F(RunnerHands, TilesTappedOneFrameApartBothCount) {
    StartToMain();
    // Two tiles that are not level 1's one solving move, so neither ends it.
    std::vector<Coord> taps;
    for (Coord c : {Coord{0, 0}, Coord{1, 0}, Coord{1, 3}})
        if (c != Moves().front() && taps.size() < 2) taps.push_back(c);
    Run(fmt::format("tap-tile {} {}\nframes 1\ntap-tile {} {}\nframes 4\n", taps[0].x, taps[0].y,
                    taps[1].x, taps[1].y));
    EXPECT_EQ(Board()["touchCount"], 2);
}

TEST_F(RunnerHands, ATapNoFingerCouldMakeIsRefusedWithItsReason) {
    StartToMain();
    Press(fmt::format("{}/Levels", kBar));
    Wait(0.5f);
    ASSERT_EQ(Panel("UI/LevelsPanel"), "Show");
    const long long frame = rt->FrameCount();
    struct Case {
        const char* script;
        const char* refusal;
    };
    const Case cases[] = {
        {"tap-tile 0 0\n", "line 1: tap-tile: the tile (0, 0) is covered by 'UI/LevelsPanel'"},
        {"press UI/GamePlayPanel/BottomBar/Undo\n",
         "line 1: press: 'UI/GamePlayPanel/BottomBar/Undo' is covered by "
         "'UI/LevelsPanel/PageBar/PreviousPage'"},
        {"tap 540 1920\n",
         "line 1: tap: the point (540, 1920) is off screen (the screen is 1080 x 1920 pixels)"},
        {"finger-down 1 -1 5\n",
         "line 1: finger-down: the point (-1, 5) is off screen (the screen is 1080 x 1920 "
         "pixels)"},
        {"finger-up 3 540 960\n", "line 1: finger-up: finger 3 is not down"},
        // Last: its first line puts a finger down for good.
        {"finger-down 1 540 100\nfinger-down 1 540 200\n",
         "line 2: finger-down: finger 1 is already down"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.script), c.refusal);
    EXPECT_EQ(rt->FrameCount(), frame) << "a refused line plays nothing";
}

TEST_F(RunnerHands, ALinkTheGameOpensIsWrittenDownNeverOpened) {
    devicePlatform = engine::DevicePlatform::IPhone;
    StartToMain();
    Press("UI/GamePlayPanel/LevelPanel/More");
    Wait(0.5f);
    Press("UI/GamePlayPanel/LevelPanel/MoreContent/Favorite");
    const nlohmann::json urls = State()["url"];
    ASSERT_EQ(urls.size(), 1u);
    const std::string url = urls[0];
    EXPECT_TRUE(url.starts_with("https://apps.apple.com/app/id")) << url;
    EXPECT_EQ(engine::Device::OpenedUrls(), std::vector<std::string>{url});
    EXPECT_NE(std::find(log.DebugLines().begin(), log.DebugLines().end(),
                        "Headless: the game opened " + url + " (recorded, not opened)"),
              log.DebugLines().end());
}

} // namespace

namespace {

// Following the hint taps the marked piece, as a player does; with nothing
// marked, or the marked piece under a panel, it taps nothing and the run
// goes on.
TEST_F(RunnerHands, FollowingTheHintTapsOnlyAMarkedPieceInReach) {
    seed["Lock_18"] = 0;
    StartToMain();
    ASSERT_EQ(LevelNo(), 18);
    const auto moves = Moves();
    Run("follow-hint\nframes 2\n");
    EXPECT_EQ(Board()["touchCount"], 0) << "nothing was marked";
    for (int i = 0; i < 2; ++i) {
        Run("key H\nframes 2\nfollow-hint\nframes 2\n");
        EXPECT_EQ(Board()["touchCount"], i + 1);
        EXPECT_EQ(Hinted(), std::nullopt);
    }
    Run("key H\nframes 2\n");
    ASSERT_EQ(Hinted(), moves[2]);
    Press(std::string(kBar) + "/Levels");
    ASSERT_GE(Until("UI/LevelsPanel", "Show"), 0);
    Run("follow-hint\nframes 2\n");
    EXPECT_EQ(Board()["touchCount"], 2) << "the level select covers the board";
}

} // namespace
