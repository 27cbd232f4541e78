// The art is painted at start-up, so painting all of it must stay well under
// a frame budget's worth of waiting (goal: the whole library under 50 ms).
#include "scenes/art/board_art.h"
#include "scenes/art/icons.h"
#include "scenes/art/library.h"
#include "scenes/art/ui_art.h"

#include <benchmark/benchmark.h>

static void BM_ArtLibrary(benchmark::State& state) {
    for (auto _ : state) {
        Art::Library library;
        benchmark::DoNotOptimize(library);
    }
}
BENCHMARK(BM_ArtLibrary)->Unit(benchmark::kMillisecond);

// The parts, to see where the time goes.
static void BM_HexTile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Art::HexTile());
}
BENCHMARK(BM_HexTile)->Unit(benchmark::kMillisecond);

static void BM_PieceFaces(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Art::PieceFront());
        benchmark::DoNotOptimize(Art::PieceBack());
    }
}
BENCHMARK(BM_PieceFaces)->Unit(benchmark::kMillisecond);

static void BM_Icons(benchmark::State& state) {
    for (auto _ : state)
        for (int kind = 0; kind <= static_cast<int>(Art::IconKind::Check); ++kind)
            benchmark::DoNotOptimize(Art::Icon(static_cast<Art::IconKind>(kind)));
}
BENCHMARK(BM_Icons)->Unit(benchmark::kMillisecond);

static void BM_Panels(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Art::Panel());
        benchmark::DoNotOptimize(Art::Card());
        benchmark::DoNotOptimize(Art::Button());
        benchmark::DoNotOptimize(Art::RoundButton());
        benchmark::DoNotOptimize(Art::StarFilled());
        benchmark::DoNotOptimize(Art::StarEmpty());
    }
}
BENCHMARK(BM_Panels)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
