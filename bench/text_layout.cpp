// Laying out a label must be cheap enough to redo whenever its text changes
// (the countdown caption changes every second, a points label every frame):
// the pop-up message, warm glyph cache, should take a few microseconds.
#include "engine/render/font.h"

#include <benchmark/benchmark.h>

static void BM_LayoutWrappedMessage(benchmark::State& state) {
    auto font = engine::Font::Load(engine::Font::DefaultPath(engine::FontStyle::Regular));
    const char* message = "You have completed all levels.More levels will coming soon.";
    font->LayoutText(message, 44.f, 760.f, 300.f); // bake the glyphs once
    for (auto _ : state) {
        benchmark::DoNotOptimize(font->LayoutText(message, 44.f, 760.f, 300.f,
                                                  engine::HorizontalAlignment::Center,
                                                  engine::VerticalAlignment::Middle, true));
    }
}
BENCHMARK(BM_LayoutWrappedMessage)->Unit(benchmark::kMicrosecond);

// The first use of a size bakes its glyphs into the atlas.
static void BM_BakeNewSize(benchmark::State& state) {
    for (auto _ : state) {
        auto font = engine::Font::Load(engine::Font::DefaultPath(engine::FontStyle::Bold));
        benchmark::DoNotOptimize(font->LayoutText("Level 1234567890 Next(3)", 72.f, 1000.f, 100.f));
    }
}
BENCHMARK(BM_BakeNewSize)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
