// Playing by ear: what a screen reader is told of the play screen (the
// level's texts, the board's pieces by name, every control by name, in
// reading order), the sentence each change brings, and presses that go
// through the game's own tap and click, so that a level is solved from the
// description alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/screen_reader.h"
#include "tests/e2e/keyboard_session.h"

namespace {

using e2e::Coord;

struct ScreenReader : e2e::KeyboardSession {
    SpokenScreen last;

    // Looks again, as the page does after a frame, and hands back the news.
    std::string Look() {
        SpokenScreen now = DescribeScreen(*rt);
        std::string news = ScreenNews(last, now);
        last = std::move(now);
        return news;
    }
    // What the next frames bring, every look's news in order.
    std::vector<std::string> NewsOver(int frames) {
        std::vector<std::string> said;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (std::string news = Look(); !news.empty()) said.push_back(news);
        }
        return said;
    }
    std::vector<std::string> Names(SpokenKind kind) const {
        std::vector<std::string> names;
        for (const SpokenItem& item : last.items)
            if (item.kind == kind) names.push_back(item.name);
        return names;
    }
    const SpokenTile* Tile(Coord c) const {
        const SpokenItem* board = last.Board();
        if (!board) return nullptr;
        for (const SpokenTile& tile : board->tiles)
            if (tile.coordinate == engine::Vector2Int{c.x, c.y}) return &tile;
        return nullptr;
    }
};

bool Holds(const std::vector<std::string>& said, const std::string& part) {
    return std::any_of(said.begin(), said.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

TEST_F(ScreenReader, FirstLevelIsReadAndSolvedFromTheDescription) {
    StartToMain();
    Look();
    // The level and its moves as texts, above the board, and the guide's line.
    const std::vector<std::string> texts = Names(SpokenKind::Text);
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "Level 1") != texts.end());
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "Moves 0 \u00b7 Fewest 1") != texts.end());
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "0 stars") != texts.end());
    // Icons get names; captioned buttons their captions; those off for now
    // are found and say so (their captions are no texts of their own).
    const std::vector<std::string> controls = Names(SpokenKind::Control);
    for (const char* name : {"Settings", "How to play", "More", "Hint", "Levels", "Sound", "Close",
                             "Undo", "Previous level"})
        EXPECT_TRUE(std::find(controls.begin(), controls.end(), name) != controls.end()) << name;
    EXPECT_FALSE(last.Control("UI/GamePlayPanel/BottomBar/Undo")->enabled);
    EXPECT_TRUE(last.Control("UI/GamePlayPanel/BottomBar/Hint")->enabled);
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "Undo") == texts.end());
    EXPECT_FALSE(PressSpokenControl(*rt, "UI/GamePlayPanel/BottomBar/Undo"));
    // Reading order: the title above the board, the board above the tools.
    const auto at = [&](SpokenKind kind, const std::string& name) {
        for (std::size_t i = 0; i < last.items.size(); ++i)
            if (last.items[i].kind == kind && (name.empty() || last.items[i].name == name))
                return i;
        return last.items.size();
    };
    EXPECT_LT(at(SpokenKind::Text, "Level 1"), at(SpokenKind::Board, ""));
    EXPECT_LT(at(SpokenKind::Board, ""), at(SpokenKind::Control, "Hint"));

    // The guide marks the one touch; its piece says so.
    ASSERT_NE(Tile({0, 0}), nullptr);
    EXPECT_EQ(Tile({0, 0})->name, "Centre, ring side up, the hint's touch");
    EXPECT_TRUE(PressSpokenTile(*rt, {0, 0}));
    const std::vector<std::string> said = NewsOver(120);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(),
              "3 pieces turned; 5 show the sun, 0 the ring. Solved in 1 move: 3 stars");
    EXPECT_TRUE(Holds(said, "Perfect!")) << said.back();
    EXPECT_EQ(LevelNo(), 1);
    // The card's Next, by its caption, leads on.
    const SpokenItem* next = last.Control("UI/LevelCompletePanel/Card/Next");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->name.starts_with("Next")) << next->name;
    EXPECT_TRUE(PressSpokenControl(*rt, next->id));
    const std::vector<std::string> then = NewsOver(90);
    EXPECT_TRUE(Holds(then, "Level 2")) << (then.empty() ? "" : then.front());
    EXPECT_EQ(LevelNo(), 2);
}

TEST_F(ScreenReader, FollowsTheKeyboardCursorAndLeadsIt) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    Wait(1.f);
    Key("W"); // brings the cursor out on the centre
    Look();
    ASSERT_NE(Tile({0, 0}), nullptr);
    EXPECT_TRUE(Tile({0, 0})->cursor);
    // Where the reader's focus goes, the cursor goes: Return touches there.
    const Coord move = Moves().front();
    FocusSpokenTile({move.x, move.y});
    EXPECT_EQ(CursorAt(), move);
    Frames(1);
    Look();
    ASSERT_NE(Tile(move), nullptr);
    EXPECT_TRUE(Tile(move)->cursor);
    Key("Return");
    Frames(2);
    EXPECT_EQ(Board()["touchCount"].get<int>(), 1);
}

TEST_F(ScreenReader, APanelOverTheBoardTakesItsPlaceAndIsToldOpenAndClosed) {
    // The guide's strip stays open under the card, and is not told closed.
    StartToMain();
    Wait(1.f);
    Look();
    EXPECT_NE(last.Board(), nullptr);
    ASSERT_TRUE(PressSpokenControl(*rt, "UI/GamePlayPanel/LevelPanel/Settings"));
    const std::vector<std::string> opened = NewsOver(60);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(last.Board(), nullptr) << "the board lies under the card";
    const std::vector<std::string> texts = Names(SpokenKind::Text);
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "Level 1") == texts.end())
        << "a text under the card is not read";
    const std::string title = "Settings";
    EXPECT_EQ(opened.front(), title);
    // A row's switch says what it switches and how it stands; its label is
    // not read twice.
    const std::vector<std::string> controls = Names(SpokenKind::Control);
    EXPECT_TRUE(std::find(controls.begin(), controls.end(), "Sound: On") != controls.end());
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "Sound") == texts.end());
    // A control that is not there to press is refused.
    EXPECT_FALSE(PressSpokenControl(*rt, "UI/GamePlayPanel/BottomBar/Hint"));
    Key("Escape");
    const std::vector<std::string> closed = NewsOver(60);
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.front(), title + " closed");
    EXPECT_NE(last.Board(), nullptr);
}

} // namespace

namespace {

TEST_F(ScreenReader, TheLevelSelectNamesEachLevelWithItsStarsOrItsLock) {
    seed = {{"TutorialShowed", 1}, {"Lock_2", 0}, {"Star_1", 3}};
    StartToMain();
    Wait(1.f);
    ASSERT_TRUE(PressSpokenControl(*rt, "UI/GamePlayPanel/BottomBar/Levels"));
    Wait(1.f);
    Look();
    const struct {
        const char* path;
        const char* name;
    } levels[] = {
        {"UI/LevelsPanel/Grid/Level1", "Level 1, 3 stars"},
        {"UI/LevelsPanel/Grid/Level2", "Level 2, no stars yet"},
        {"UI/LevelsPanel/Grid/Level3", "Level 3, locked"},
    };
    for (const auto& level : levels) {
        const SpokenItem* control = last.Control(level.path);
        ASSERT_NE(control, nullptr) << level.path;
        EXPECT_EQ(control->name, level.name);
    }
    // The numbers are the tiles' names, not texts of their own.
    const std::vector<std::string> texts = Names(SpokenKind::Text);
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "2") == texts.end());
}

} // namespace
