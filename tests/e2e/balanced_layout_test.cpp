// Sideways and upright balanced: held sideways, the play screen's column
// spreads its rows over the screen's height with even gaps (the first-run
// guide's line among them while it shows), and titles stand the same way in
// both orientations: the level select's centred, the level's centred between
// its arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/game_session.h"

namespace {

struct Size {
    int width, height;
};
constexpr Size kSideways[] = {{1920, 1080}, {2532, 1170}, {2048, 1536}};
constexpr Size kEvery[] = {{1080, 1920}, {1920, 1080}, {1170, 2532}, {2532, 1170}, {1536, 2048}};

std::string Name(const Size& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

constexpr const char* kHeader = "UI/GamePlayPanel/LevelPanel/";
constexpr const char* kBar = "UI/GamePlayPanel/BottomBar/";

struct BalancedLayout : e2e::GameSession {
    // A row's extent on the screen, in pixels from the bottom.
    struct Span {
        float low = 1e9f, high = -1e9f;
    };
    Span RowOf(const std::vector<std::string>& paths) const {
        Span span;
        for (const std::string& path : paths) {
            const engine::Rect r = ScreenRect(path);
            span.low = std::min(span.low, r.y);
            span.high = std::max(span.high, r.y + r.height);
        }
        return span;
    }
    // The gaps of the column from the top of the screen down: above the
    // first row, between each two, below the last.
    std::vector<float> Gaps(const std::vector<std::vector<std::string>>& rows) const {
        std::vector<float> gaps;
        float above = static_cast<float>(height);
        for (const auto& row : rows) {
            const Span span = RowOf(row);
            gaps.push_back(above - span.high);
            above = span.low;
        }
        gaps.push_back(above);
        return gaps;
    }
    void ExpectEven(const std::vector<float>& gaps, const std::string& where) const {
        const auto [low, high] = std::minmax_element(gaps.begin(), gaps.end());
        // Within two CSS pixels at three device pixels each.
        EXPECT_LE(*high - *low, 6.f) << where << ": gaps from " << *low << " to " << *high;
        EXPECT_GT(*low, 0.f) << where << ": rows touch or overlap";
    }
    float CentreX(const std::string& path) const {
        const engine::Rect r = ScreenRect(path);
        return r.x + r.width / 2.f;
    }
};

const std::vector<std::vector<std::string>> kRows = {
    {std::string(kHeader) + "Daily", std::string(kHeader) + "More"},
    {std::string(kHeader) + "StarTotal", std::string(kHeader) + "Moves"},
    // The seed line of an endless level hangs under the title, in its row.
    {std::string(kHeader) + "Previous", std::string(kHeader) + "LevelTitle",
     std::string(kHeader) + "Next", std::string(kHeader) + "LevelNote"},
    {std::string(kBar) + "Undo", std::string(kBar) + "UndoCaption"},
    {std::string(kBar) + "Hint", std::string(kBar) + "HintCaption"},
};

TEST_F(BalancedLayout, SidewaysTheColumnSpreadsItsRowsWithEvenGaps) {
    for (const Size& s : kSideways) {
        width = s.width;
        height = s.height;
        ForgetDataFolder();
        seed = {{"TutorialShowed", 1}};
        StartToMain();
        ExpectEven(Gaps(kRows), Name(s));
    }
}

TEST_F(BalancedLayout, TheFirstRunGuidesLineTakesItsPlaceAmongTheRowsAndTheyCloseUpWhenItGoes) {
    width = 2532;
    height = 1170;
    StartToMain(); // a fresh start: the guide is up
    ASSERT_EQ(Panel("UI/TutorialPanel"), "Show");
    std::vector<std::vector<std::string>> rows = kRows;
    rows.insert(rows.begin() + 3, {"UI/TutorialPanel/Strip", "UI/TutorialPanel/Strip/Close"});
    ExpectEven(Gaps(rows), "with the guide");

    Press("UI/TutorialPanel/Strip/Close");
    ASSERT_GE(Until("UI/TutorialPanel", ""), 0);
    Frames(1);
    ExpectEven(Gaps(kRows), "after the guide");
}

TEST_F(BalancedLayout, TitlesStandTheSameWayUprightAndSideways) {
    for (const Size& s : kEvery) {
        SCOPED_TRACE(Name(s));
        width = s.width;
        height = s.height;
        ForgetDataFolder();
        seed = {{"TutorialShowed", 1}};
        StartToMain();
        // The level's title between its arrows.
        const float between =
            (CentreX(std::string(kHeader) + "Previous") + CentreX(std::string(kHeader) + "Next")) /
            2.f;
        EXPECT_NEAR(CentreX(std::string(kHeader) + "LevelTitle"), between, 1.f);
        // The level select's title in the middle of the screen.
        Press(std::string(kBar) + "Levels");
        ASSERT_GE(Until("UI/LevelsPanel", "Show"), 0);
        EXPECT_NEAR(CentreX("UI/LevelsPanel/Title"), static_cast<float>(s.width) / 2.f, 1.f);
    }
}

} // namespace
