// Laying out a label must be cheap enough to redo whenever its text changes
// (the countdown caption changes every second, a points label every frame):
// the pop-up message, warm glyph cache, should take a few microseconds, and
// fitting it to its box (shrinking, wrapping, cutting) no more than a few more.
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

// The same message laid out to fit its box, as every label now is: too long
// to shrink onto one line, so it is measured at the floor and wrapped.
static void BM_FitWrappedMessage(benchmark::State& state) {
    auto font = engine::Font::Load(engine::Font::DefaultPath(engine::FontStyle::Regular));
    const char* message = "You have completed all levels. More levels are coming soon.";
    const engine::TextFit fit{31.f, true, engine::TextOverflow::Fit};
    auto lay = [&] {
        return font->LayoutFitted(message, 44.f, 760.f, 300.f, engine::HorizontalAlignment::Center,
                                  engine::VerticalAlignment::Middle, fit);
    };
    lay();
    for (auto _ : state)
        benchmark::DoNotOptimize(lay());
}
BENCHMARK(BM_FitWrappedMessage)->Unit(benchmark::kMicrosecond);

// A caption too wide for its button at its size, shrunk until it fits.
static void BM_FitShrunkCaption(benchmark::State& state) {
    auto font = engine::Font::Load(engine::Font::DefaultPath(engine::FontStyle::Bold));
    const engine::TextFit fit{36.f, true, engine::TextOverflow::Fit};
    auto lay = [&] {
        return font->LayoutFitted("Endless play", 52.f, 300.f, 110.f,
                                  engine::HorizontalAlignment::Center,
                                  engine::VerticalAlignment::Middle, fit);
    };
    lay();
    for (auto _ : state)
        benchmark::DoNotOptimize(lay());
}
BENCHMARK(BM_FitShrunkCaption)->Unit(benchmark::kMicrosecond);

// A 44-letter code in its field, scrolled to its end: redone at each blink.
static void BM_FitScrolledCode(benchmark::State& state) {
    auto font = engine::Font::Load(engine::Font::DefaultPath(engine::FontStyle::Bold));
    const engine::TextFit fit{27.f, false, engine::TextOverflow::Scroll};
    auto lay = [&] {
        return font->LayoutFitted("OB1-ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN|", 38.f, 840.f,
                                  110.f, engine::HorizontalAlignment::Center,
                                  engine::VerticalAlignment::Middle, fit);
    };
    lay();
    for (auto _ : state)
        benchmark::DoNotOptimize(lay());
}
BENCHMARK(BM_FitScrolledCode)->Unit(benchmark::kMicrosecond);

// The first use of a size bakes its glyphs into the atlas.
static void BM_BakeNewSize(benchmark::State& state) {
    for (auto _ : state) {
        auto font = engine::Font::Load(engine::Font::DefaultPath(engine::FontStyle::Bold));
        benchmark::DoNotOptimize(font->LayoutText("Level 1234567890 Next(3)", 72.f, 1000.f, 100.f));
    }
}
BENCHMARK(BM_BakeNewSize)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
