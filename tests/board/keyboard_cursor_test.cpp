// The cursor's step on screen: which neighbour an arrow lands on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/keyboard_cursor.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;

// The six neighbours of a tile at the origin on a grid of columns (one
// straight above, two up at 60° either side): ids 0-5 clockwise from the top.
std::vector<CursorCandidate> Columns() {
    std::vector<CursorCandidate> c;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 3.f;
        c.push_back({{1, i}, {std::sin(a), std::cos(a)}});
    }
    return c;
}

TEST(CursorStep, PicksTheNeighbourThatLiesThatWayAndBreaksTiesTowardsTheAnchor) {
    const auto all = Columns();
    struct Case {
        Vector2 direction;
        Vector2 anchor;
        int expected; // neighbour id, -1 for none
    };
    const Case cases[] = {
        {{0, 1}, {0, 0}, 0},   // straight up
        {{0, -1}, {0, 0}, 3},  // straight down
        {{1, 0}, {0, 1}, 1},   // right: the upper one, nearer an anchor above
        {{1, 0}, {0, -1}, 2},  // right: the lower one, nearer an anchor below
        {{-1, 0}, {0, -1}, 4}, // left: the lower one
        {{-1, 0}, {0, 1}, 5},  // left: the upper one
    };
    for (const Case& c : cases) {
        const auto to = CursorStep({0, 0}, all, c.direction, c.anchor, {0, -5});
        ASSERT_TRUE(to.has_value());
        EXPECT_EQ(to->y, c.expected) << c.direction.x << "," << c.direction.y;
    }
    // With the anchor on the row itself, the tie goes to the one nearer the
    // board's centre.
    EXPECT_EQ(CursorStep({0, 0}, all, {1, 0}, {0, 0}, {0, -5})->y, 2);
    EXPECT_EQ(CursorStep({0, 0}, all, {1, 0}, {0, 0}, {0, 5})->y, 1);
}

TEST(CursorStep, NeverSlidesSidewaysAtTheEdge) {
    // Only the two upper diagonals are left: up has nowhere to go, for they
    // lie 60° off; right still has its upper neighbour.
    const auto all = Columns();
    const std::vector<CursorCandidate> some{all[1], all[5]};
    EXPECT_FALSE(CursorStep({0, 0}, some, {0, 1}, {0, 0}, {0, 0}).has_value());
    EXPECT_FALSE(CursorStep({0, 0}, some, {0, -1}, {0, 0}, {0, 0}).has_value());
    EXPECT_EQ(CursorStep({0, 0}, some, {1, 0}, {0, 0}, {0, 0})->y, 1);
    EXPECT_FALSE(CursorStep({0, 0}, {}, {1, 0}, {0, 0}, {0, 0}).has_value());
}

} // namespace
