// The hint's touch: from any position, following it over and over makes the
// position uniform in exactly the fewest touches that position needs.
#include "levels/hint_move.h"

#include <gtest/gtest.h>

#include <random>

#include "levels/level_geometry.h"
#include "levels/level_solver.h"

namespace {

using engine::Vector2Int;

TEST(HintMove, FollowingEveryHintSolvesAnyPositionInTheFewestTouches) {
    std::mt19937 rng(7);
    int solvable = 0, unsolvable = 0;
    for (int round = 0; round < 300; ++round) {
        const int cycles = 2 + round % 3;
        std::vector<PieceData> position;
        for (int i = 0; i < LevelGeometry::TileCount(cycles); ++i)
            if (rng() % 3 != 0)
                position.push_back({LevelGeometry::CoordinateAt(i), rng() % 2 == 0});
        const LevelSolution shortest = LevelSolver::Solve(position, cycles);
        if (!shortest.solvable || LevelSolver::IsUniform(position)) {
            ++unsolvable;
            EXPECT_EQ(HintMove::NextTouch(position, cycles), std::nullopt) << "round " << round;
            continue;
        }
        ++solvable;
        int touches = 0;
        while (auto next = HintMove::NextTouch(position, cycles)) {
            ASSERT_LE(++touches, static_cast<int>(shortest.moves.size())) << "round " << round;
            const Vector2Int move[] = {*next};
            position = LevelSolver::Play(position, move, cycles);
        }
        EXPECT_TRUE(LevelSolver::IsUniform(position)) << "round " << round;
        EXPECT_EQ(touches, static_cast<int>(shortest.moves.size())) << "round " << round;
    }
    // Both kinds came up.
    EXPECT_GT(solvable, 100);
    EXPECT_GT(unsolvable, 0);
}

TEST(HintMove, TheLevelsOrderPicksAmongTheTouchesOfTheShortestSolution) {
    // Four pieces no two of which are neighbours, two of each side: a touch
    // turns one piece alone, so two touches are the fewest, on either side.
    const std::vector<PieceData> apart{
        {{2, 0}, true}, {{2, 3}, true}, {{2, 6}, false}, {{2, 9}, false}};
    const LevelSolution shortest = LevelSolver::Solve(apart, 3);
    ASSERT_EQ(shortest.moves.size(), 2u);
    // The level names the solution's second touch first: that one is marked.
    const Vector2Int second = shortest.moves.back();
    EXPECT_EQ(HintMove::NextTouch(apart, 3, std::vector<Vector2Int>{{0, 0}, second}), second);
    // Without a word from the level, the first in tile order.
    EXPECT_EQ(HintMove::NextTouch(apart, 3), shortest.moves.front());
}

TEST(HintMove, AUniformPositionHasNoHint) {
    const std::vector<PieceData> done{{{0, 0}, true}, {{1, 0}, true}};
    EXPECT_EQ(HintMove::NextTouch(done, 2), std::nullopt);
}

} // namespace
