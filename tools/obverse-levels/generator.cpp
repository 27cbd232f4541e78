// tools/obverse-levels/generator.cpp: scramble and solve.
//
// A scramble of k distinct touches from a uniform position is solved by the
// same k touches, but the solver may find a shorter way (through the other
// side, or through a null-space combination). So a scramble is kept only when
// the shortest solution has exactly the planned length; otherwise the next
// one is tried. The generator draws from the solver's small fixed random
// sequence, not the library's, so a seed gives the same book with every
// compiler and library.
#include "tools/obverse-levels/generator.h"

#include "levels/level_generator.h"
#include "levels/level_geometry.h"
#include "levels/level_shape.h"
#include "levels/level_solver.h"
#include "tools/obverse-levels/chapter_recipes.h"
#include "tools/obverse-levels/hex_mask.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

namespace {

using Key = std::vector<std::pair<int, bool>>; // a start position, by tile index

Key KeyOf(const std::vector<PieceData>& pieces) {
    Key key;
    for (const PieceData& p : pieces)
        key.emplace_back(LevelGeometry::TileIndex(p.coordinate), p.flip);
    std::sort(key.begin(), key.end());
    return key;
}

// The kinds of shape a recipe names (chapter_recipes.cpp lists them).
// The last three, one mirror or a half turn, serve when a small board has
// no new shape of the richer kinds left.
constexpr ShapeSymmetry kRecipeSymmetries[] = {{1, 1}, {1, 0}, {2, 1}, {2, 2}, {2, 0},
                                               {3, 1}, {3, 2}, {0, 1}, {0, 2}, {3, 0}};
constexpr int kKinds = static_cast<int>(std::size(kRecipeSymmetries));
// Shapes with more touch sets that change nothing are passed over: their
// levels would take the exhaustive check longer, and a level with many
// shortest solutions is a loose one.
constexpr int kMaxFreeTouches = 10;
constexpr int kShapesTried = 4000;
constexpr int kScramblesPerShape = 200;

// A level of the recipe: a shape of its kind that reaches the board's outer
// ring (so the whole board it names is in play), hangs together and is new,
// scrambled from one side by distinct touches into a start whose shortest
// solution is exactly the recipe's length and leads strictly to that side.
Level MakeRecipeLevel(const LevelRecipe& recipe, std::uint64_t seed,
                      std::set<std::vector<int>>& shapes, std::set<Key>& starts) {
    LevelSolver::SplitMix random{seed * 0x9e3779b97f4a7c15ull +
                                 static_cast<std::uint64_t>(recipe.number)};
    // The recipe's kind first, then the others in turn.
    for (int tried = 0; tried < kKinds; ++tried) {
        const auto orbits = LevelGenerator::Orbits(
            kRecipeSymmetries[static_cast<std::size_t>((recipe.symmetry + tried) % kKinds)],
            recipe.cycles);
        for (int attempt = 0; attempt < kShapesTried / kKinds; ++attempt) {
            const int fullness = 30 + random.Below(65);
            std::vector<engine::Vector2Int> shape;
            for (const auto& orbit : orbits)
                if (random.Below(100) < fullness)
                    for (int tile : orbit)
                        shape.push_back(LevelGeometry::CoordinateAt(tile));
            const int count = static_cast<int>(shape.size());
            if (count < recipe.minPieces || count > recipe.maxPieces || count < recipe.touches)
                continue;
            const bool reachesEdge = std::any_of(shape.begin(), shape.end(),
                                                 [&](auto c) { return c.x == recipe.cycles - 1; });
            if (!reachesEdge || !LevelGenerator::Connected(shape, recipe.cycles)) continue;
            std::vector<int> key = LevelShape::Key(shape);
            if (shapes.count(key) ||
                LevelGenerator::FreeTouches(shape, recipe.cycles) > kMaxFreeTouches)
                continue;
            const bool side = random.Below(2) == 1;
            std::vector<PieceData> uniform;
            for (auto c : shape)
                uniform.push_back({c, side});
            for (int scramble = 0; scramble < kScramblesPerShape; ++scramble) {
                std::vector<engine::Vector2Int> order = shape;
                for (int k = 0; k < recipe.touches; ++k)
                    std::swap(order[static_cast<std::size_t>(k)],
                              order[static_cast<std::size_t>(k + random.Below(count - k))]);
                order.resize(static_cast<std::size_t>(recipe.touches));
                auto start = LevelSolver::Play(uniform, order, recipe.cycles);
                if (LevelSolver::IsUniform(start) || starts.count(KeyOf(start))) continue;
                const LevelSolution solution = LevelSolver::Solve(start, recipe.cycles);
                if (!solution.minimal || solution.tied || solution.finalFlip != side ||
                    static_cast<int>(solution.moves.size()) != recipe.touches)
                    continue;
                shapes.insert(std::move(key));
                starts.insert(KeyOf(start));
                return Level(recipe.number, start, solution.moves, recipe.cycles);
            }
        }
    }
    throw std::runtime_error(fmt::format("level {}: no new shape of its kind on {} rings has a "
                                         "shortest solution of {} touches",
                                         recipe.number, recipe.cycles, recipe.touches));
}

} // namespace

Levels GenerateBook(std::span<const PlannedLevel> plan, const GeneratorOptions& options,
                    const std::function<void(const std::string&)>& progress) {
    Levels book;
    std::set<Key> starts;
    std::set<std::vector<int>> shapes;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlannedLevel& planned = plan[i];
        const int number = static_cast<int>(i) + 1;
        auto fail = [&](const std::string& why) {
            return std::runtime_error(fmt::format("level {} ({}): {}", number, planned.name, why));
        };
        std::vector<engine::Vector2Int> tiles, touched;
        try {
            tiles = HexMask::Parse(planned.mask);
            touched = HexMask::Touched(planned.mask);
        } catch (const std::invalid_argument& e) {
            throw fail(fmt::format("mask {}", e.what()));
        }
        for (auto tile : tiles)
            if (!LevelGeometry::IsOnBoard(tile, options.cycles))
                throw fail(
                    fmt::format("the shape does not fit a board of {} cycles", options.cycles));
        const int count = static_cast<int>(tiles.size());
        if (planned.touches < 1 || planned.touches > count)
            throw fail(fmt::format("{} touches on {} pieces", planned.touches, count));
        if (!touched.empty() && static_cast<int>(touched.size()) != planned.touches)
            throw fail(
                fmt::format("{} touches planned, {} marked", planned.touches, touched.size()));

        std::vector<PieceData> uniform;
        for (auto tile : tiles)
            uniform.push_back({tile, false});
        LevelSolver::SplitMix random{options.seed * 0x2545f4914f6cdd1dull +
                                     static_cast<std::uint64_t>(number)};
        bool made = false;
        // A level with its touches marked has the one start they make.
        const int attempts = touched.empty() ? options.attempts : 1;
        for (int attempt = 0; attempt < attempts && !made; ++attempt) {
            // k distinct pieces: the first k places of a partial shuffle.
            std::vector<engine::Vector2Int> order = tiles;
            for (int k = 0; k < planned.touches; ++k)
                std::swap(order[k], order[k + random.Below(count - k)]);
            order.resize(planned.touches);
            if (!touched.empty()) order = touched;
            auto start = LevelSolver::Play(uniform, order, options.cycles);
            if (LevelSolver::IsUniform(start) || starts.count(KeyOf(start))) continue;
            auto solution = LevelSolver::Solve(start, options.cycles);
            if (!solution.minimal || static_cast<int>(solution.moves.size()) != planned.touches)
                continue;
            starts.insert(KeyOf(start));
            if (!shapes.insert(LevelShape::Key(tiles)).second)
                throw fail("its shape is an earlier level's, turned or mirrored");
            book.AddOrUpdateLevel(Level(number, start, solution.moves));
            if (progress)
                progress(fmt::format("level {} {}: {} pieces, {} touches, {} tries", number,
                                     planned.name, count, planned.touches, attempt + 1));
            made = true;
        }
        if (!made && !touched.empty())
            throw fail("the marked touches make a start that is uniform, taken, or solved in "
                       "fewer touches");
        if (!made)
            throw fail(fmt::format("no scramble in {} tries has a shortest solution of {} touches",
                                   options.attempts, planned.touches));
    }
    if (!options.chapters) return book;
    for (const LevelRecipe& recipe : LevelRecipes()) {
        Level level = MakeRecipeLevel(recipe, options.seed, shapes, starts);
        if (progress)
            progress(fmt::format("level {}: {} rings, {} pieces, {} touches, {}", recipe.number,
                                 recipe.cycles, level.PieceDatas()->size(), recipe.touches,
                                 LevelShape::NameOf(LevelShape::SymmetryOf(
                                     LevelShape::TilesOf(*level.PieceDatas())))));
        book.AddOrUpdateLevel(level);
    }
    return book;
}
