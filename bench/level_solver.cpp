// bench/level_solver.cpp: the shortest-solution solver.
// Goals: any level on the full board of 61 tiles in under 1 ms; a board of 10
// cycles covered with 271 pieces in under 50 ms.
#include "levels/level_solver.h"
#include "levels/level_book_json.h"
#include "levels/level_geometry.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

std::vector<std::vector<PieceData>> FullBoards(int cycles, int count) {
    std::mt19937 random(static_cast<unsigned>(cycles));
    std::vector<std::vector<PieceData>> boards(count);
    for (auto& pieces : boards)
        for (int i = 0; i < LevelGeometry::TileCount(cycles); ++i)
            pieces.push_back({LevelGeometry::CoordinateAt(i), (random() & 1u) != 0});
    return boards;
}

void SolveEach(benchmark::State& state, const std::vector<std::vector<PieceData>>& positions,
               int cycles) {
    std::size_t i = 0;
    for (auto _ : state) {
        auto solution = LevelSolver::Solve(positions[i++ % positions.size()], cycles);
        benchmark::DoNotOptimize(solution);
    }
}

void BM_SolveFull61(benchmark::State& state) {
    SolveEach(state, FullBoards(5, 64), 5);
}
BENCHMARK(BM_SolveFull61)->Unit(benchmark::kMicrosecond);

void BM_SolveFull271(benchmark::State& state) {
    SolveEach(state, FullBoards(10, 16), 10);
}
BENCHMARK(BM_SolveFull271)->Unit(benchmark::kMillisecond);

// Every level of the game's book, one per iteration.
void BM_SolveGameLevels(benchmark::State& state) {
    Levels book = LevelBookJson::Load(std::string(OBVERSE_SOURCE_DIR) + "/assets/Levels.json");
    std::vector<std::vector<PieceData>> positions;
    for (const Level& level : book.GetEnumerator())
        positions.push_back(*level.PieceDatas());
    SolveEach(state, positions, 5);
}
BENCHMARK(BM_SolveGameLevels)->Unit(benchmark::kMicrosecond);

// The exhaustive search at its limit: 20 free touches (twenty separate pairs
// of neighbours on a board of 10 cycles), 2^20 combinations per side.
void BM_SolveTwentyFreeTouches(benchmark::State& state) {
    // The two pieces of a pair always turn together, so each pair shows one
    // side; pairs differ from each other.
    std::vector<PieceData> pieces;
    auto addPair = [&pieces](engine::Vector2Int a, engine::Vector2Int b) {
        bool flip = pieces.size() % 4 == 0;
        pieces.push_back({a, flip});
        pieces.push_back({b, flip});
    };
    for (int y = 0; y + 1 < 54 && pieces.size() < 40; y += 3)
        addPair({9, y}, {9, y + 1});
    for (int y = 0; pieces.size() < 40; y += 3)
        addPair({6, y}, {6, y + 1});
    if (LevelSolver::Solve(pieces, 10).freeTouches != 20) state.SkipWithError("not 20 free");
    SolveEach(state, {pieces}, 10);
}
BENCHMARK(BM_SolveTwentyFreeTouches)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
