// bench/generated_levels.cpp: levels made on the spot.
// Goals: every level of endless play ready in under 50 ms, the slowest of a
// run of 200 included; the day's puzzle likewise; reading a level code in
// well under a frame.
#include "levels/calendar_date.h"
#include "levels/daily_puzzle.h"
#include "levels/endless_puzzle.h"
#include "levels/level_code.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// Each iteration makes 200 levels of a run and counts the slowest of them.
void BM_EndlessSlowestOf200(benchmark::State& state) {
    const auto difficulty = static_cast<EndlessDifficulty>(state.range(0));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        double slowest = 0;
        for (int i = 0; i < 200; ++i) {
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(EndlessPuzzle::Make(difficulty, seed, i));
            slowest = std::max(
                slowest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(slowest);
        ++seed;
    }
}
BENCHMARK(BM_EndlessSlowestOf200)
    ->DenseRange(0, 2)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The slowest day of a year.
void BM_DailySlowestOf366(benchmark::State& state) {
    int first = CalendarDate{2027, 1, 1}.DayNumber();
    for (auto _ : state) {
        double slowest = 0;
        for (int n = first; n < first + 366; ++n) {
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(DailyPuzzle::ForDate(CalendarDate::FromDayNumber(n)));
            slowest = std::max(
                slowest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(slowest);
        first += 366;
    }
}
BENCHMARK(BM_DailySlowestOf366)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reading a code of a full board: the check, the pieces, the solver's proof.
void BM_DecodeFullBoardCode(benchmark::State& state) {
    const std::string code = LevelCode::Encode(EndlessPuzzle::Make(EndlessDifficulty::Hard, 3, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelCode::Decode(code));
}
BENCHMARK(BM_DecodeFullBoardCode)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
