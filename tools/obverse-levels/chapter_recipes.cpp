// tools/obverse-levels/chapter_recipes.cpp: the curves of chapters 2 to 4
// (their names: levels/chapters.cpp).
//
// Each chapter climbs from a short solution to a long one in steps a
// player feels, with a breather every sixth level (one touch shorter than
// its place on the curve) so a hard run ends in a level that rewards the
// player's new grasp. The kinds of shape come round in turn, so two
// neighbouring levels never look alike:
//   chapter 2, "Small boards" (61-120): three rings, then four; shapes
//     with holes, 2 to 11 touches;
//   chapter 3, "Snowflakes" (121-180): the five-ring board in six- and
//     three-fold figures, 6 to 14 touches;
//   chapter 4, "Six rings" (181-240): the largest board, 10 to 20 touches.
#include "tools/obverse-levels/chapter_recipes.h"

#include <cmath>
#include <vector>

namespace {

// A stretch of levels on one board whose lengths climb from `from` to `to`.
struct Stretch {
    int first, last;
    int cycles;
    int from, to;
    int minPieces, maxPieces;
    std::vector<int> symmetries; // kinds of shape, in turn
};

// The kinds of shape of RecipeSymmetries, by index: 0 six mirrors, 1 six
// turns, 2 three mirrors through corners, 3 through sides, 4 three turns,
// 5 a half turn with mirrors through corners, 6 through sides.
const Stretch kStretches[] = {
    {61, 80, 3, 2, 6, 7, 19, {2, 0, 5, 3, 4, 6, 1}},
    {81, 120, 4, 4, 11, 12, 37, {0, 2, 5, 1, 3, 6, 4}},
    {121, 180, 5, 6, 14, 25, 61, {0, 1, 2, 0, 3, 4, 1, 5}},
    {181, 240, 6, 10, 20, 40, 91, {0, 2, 1, 5, 3, 0, 4, 6}},
};

std::vector<LevelRecipe> MakeRecipes() {
    std::vector<LevelRecipe> recipes;
    for (const Stretch& s : kStretches) {
        const int count = s.last - s.first + 1;
        for (int i = 0; i < count; ++i) {
            const double along = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
            int touches = static_cast<int>(std::lround(s.from + (s.to - s.from) * along));
            if (i % 6 == 5 && touches > s.from) --touches;
            recipes.push_back({s.first + i, s.cycles, touches,
                               s.symmetries[static_cast<std::size_t>(i) % s.symmetries.size()],
                               s.minPieces, s.maxPieces});
        }
    }
    return recipes;
}

} // namespace

std::span<const LevelRecipe> LevelRecipes() {
    static const std::vector<LevelRecipe> recipes = MakeRecipes();
    return recipes;
}
