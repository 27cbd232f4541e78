// The art is painted in code. Each sprite is painted when it is first drawn,
// but a screen that shows much of it at once still waits for the painting,
// so all of it together must stay well under a frame budget's worth of
// waiting (goal: the whole library under 50 ms).
#include "scenes/art/board_art.h"
#include "scenes/art/icons.h"
#include "scenes/art/library.h"
#include "scenes/art/ui_art.h"

#include <benchmark/benchmark.h>

static void BM_ArtLibrary(benchmark::State& state) {
    for (auto _ : state) {
        Art::Library library;
        for (const std::string& name : library.Names())
            benchmark::DoNotOptimize(library.Sprite(name)->GetTexture()->Data());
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
        benchmark::DoNotOptimize(Art::Panel().paint());
        benchmark::DoNotOptimize(Art::Card().paint());
        benchmark::DoNotOptimize(Art::Button().paint());
        benchmark::DoNotOptimize(Art::RoundButton());
        benchmark::DoNotOptimize(Art::StarFilled());
        benchmark::DoNotOptimize(Art::StarEmpty());
    }
}
BENCHMARK(BM_Panels)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
