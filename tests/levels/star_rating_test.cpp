// The star rating against the stored solution's length.
#include <gtest/gtest.h>

#include "levels/level_manager.h"

// The table is written out by hand rather than computed, so it does not share a mistake with the
// formula it checks.
TEST(StarRating, MatchesTheTableForSolutionsOfOneToEightMoves) {
    // Rows: minMove 1..8; columns: touches beyond the solution, 0..6.
    const int expected[8][7] = {
        {3, 2, 1, 1, 1, 1, 1}, {3, 2, 1, 1, 1, 1, 1}, {3, 2, 1, 1, 1, 1, 1}, {3, 2, 2, 1, 1, 1, 1},
        {3, 2, 2, 1, 1, 1, 1}, {3, 3, 2, 2, 1, 1, 1}, {3, 3, 2, 2, 1, 1, 1}, {3, 3, 2, 2, 1, 1, 1},
    };
    // The touches passed in are minMove + d. For minMove 6 and d 1 that is 7 touches, checked
    // against row 5, column 1, which is 3 stars; with minMove 5 the same excess gives 2.
    for (int minMove = 1; minMove <= 8; ++minMove)
        for (int d = 0; d <= 6; ++d)
            EXPECT_EQ(Game::LevelManager::GetStars(minMove + d, minMove), expected[minMove - 1][d])
                << "minMove " << minMove << " d " << d;
}

TEST(StarRating, EdgesOfTheBranches) {
    struct Case {
        int move, minMove, stars;
    };
    // Each case gives touches, stored length and expected stars. Without stored moves, zero
    // touches still rate 3 and two touches rate 1.
    for (Case c : {Case{1, 2, 3}, // fewer touches than stored: 3 in every branch
                   Case{3, 5, 3}, Case{4, 8, 3}, Case{15, 8, 1},  // d >= 7 rates 1
                   Case{0, 0, 3}, Case{2, 0, 1},                  // no stored moves
                   Case{6, 5, 2}, Case{7, 5, 2}, Case{8, 5, 1},   // 2.5, 2.0, 1.5
                   Case{7, 6, 3}, Case{8, 6, 2}, Case{10, 6, 1}}) // 2.4 at d 2, 1.8 at d 4
        EXPECT_EQ(Game::LevelManager::GetStars(c.move, c.minMove), c.stars)
            << c.move << " touches for " << c.minMove;
}

TEST(StarRating, AHintedSolveEarnsOneStarWhateverItsTouches) {
    for (int minMove = 1; minMove <= 8; ++minMove)
        for (int d = 0; d <= 3; ++d) {
            // Even d 0, which earns 3 stars when solved alone, must give 1 here.
            EXPECT_EQ(Game::LevelManager::GetStars(minMove + d, minMove, true), 1)
                << "minMove " << minMove << " d " << d;
            // Passing false must equal leaving the argument out, so callers with two arguments get
            // the unhinted rating.
            EXPECT_EQ(Game::LevelManager::GetStars(minMove + d, minMove, false),
                      Game::LevelManager::GetStars(minMove + d, minMove));
        }
}
