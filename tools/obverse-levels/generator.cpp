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

#include "levels/level_geometry.h"
#include "levels/level_solver.h"
#include "tools/obverse-levels/hex_mask.h"

#include <fmt/format.h>

#include <algorithm>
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

} // namespace

Levels GenerateBook(std::span<const PlannedLevel> plan, const GeneratorOptions& options,
                    const std::function<void(const std::string&)>& progress) {
    Levels book;
    std::set<Key> starts;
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
    return book;
}
