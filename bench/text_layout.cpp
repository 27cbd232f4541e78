// Laying out a label must be cheap enough to redo whenever its text changes
// (the countdown caption changes every second, a points label every frame):
// the pop-up message, warm glyph cache, should take a few microseconds, and
// fitting it to its box (shrinking, wrapping, cutting) no more than a few more.
//
// The message is the game's own: the game is started as a player starts it,
// the closing pop-up after the last level is put up by the level-complete
// panel, and its message label is read where the screen keeps it (its text,
// size, box and the canvas scale), so the figure follows the game's copy and
// layout.
#include "bench/game_start.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "screens/level_complete_panel.h"
#include "screens/pop_up_panel.h"
#include "screens/shared_ui_manager.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr float kDt = 1.f / 60.f;

// The closing pop-up's message label as the phone screen shows it, with what
// the screen lays it out by.
struct ShownMessage {
    engine::LogCapture quiet;
    std::filesystem::path folder = game_start::ScratchFolder("obverse-bench-text");
    engine::Runtime rt;
    const engine::Text* label = nullptr;
    float canvasScale = 1.f, width = 0.f, height = 0.f;

    explicit ShownMessage(benchmark::State& state) {
        engine::Log::SetDebugEnabled(false);
        scenes::RegisterAll();
        engine::Screen::SetSize(1080, 1920);
        game_start::SetUp(rt, folder / "data");
        engine::Preferences::SetInt("TutorialShowed", 1);
        rt.LoadSceneNow("Start");
        for (int i = 0; i < 600 && !game_start::Playable(rt); ++i)
            rt.RunFrame(kDt);
        auto panels = rt.FindObjectsOfType<Game::LevelCompletePanel>(true);
        if (panels.empty()) {
            state.SkipWithError("the play screen has no level-complete panel");
            return;
        }
        panels.front()->ShowComplete();
        ::PopUpPanel* popUp = SharedUIManager::PopUpPanel();
        for (int i = 0; i < 120 && popUp && popUp->CurrentShowState() != ::ShowState::Show; ++i)
            rt.RunFrame(kDt);
        engine::SceneObject* message = popUp ? popUp->sceneObject().Find("Card/Message") : nullptr;
        label = message ? message->GetComponent<engine::Text>() : nullptr;
        if (!label || label->text().empty() || label->text() != popUp->MViewModel().Message) {
            state.SkipWithError("the closing pop-up shows no message");
            label = nullptr;
            return;
        }
        const auto* rect = label->GetComponent<engine::RectTransform>();
        if (const engine::Canvas* canvas = rect->canvas()) canvasScale = canvas->scaleFactor();
        const engine::Vector2 scale = engine::UiScale(label->sceneObject());
        width = std::fabs(rect->screenRect().width / scale.x);
        height = std::fabs(rect->screenRect().height / scale.y);
        state.SetLabel(std::to_string(static_cast<int>(label->fontSize() * canvasScale)) + " px");
    }
    ~ShownMessage() {
        engine::Log::SetDebugEnabled(true);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

// The message's words wrapped in its box at its size, the step fitting starts
// from.
static void BM_LayoutWrappedMessage(benchmark::State& state) {
    ShownMessage shown(state);
    if (!shown.label) return;
    const engine::Text& label = *shown.label;
    auto font =
        engine::Font::Default(label.bold() ? engine::FontStyle::Bold : engine::FontStyle::Regular);
    auto lay = [&] {
        return font->LayoutText(label.text(), label.fontSize() * shown.canvasScale, shown.width,
                                shown.height, engine::HorizontalOf(label.alignment()),
                                engine::VerticalOf(label.alignment()), true);
    };
    lay(); // the glyphs are baked by the screen already; this makes sure
    for (auto _ : state)
        benchmark::DoNotOptimize(lay());
}
BENCHMARK(BM_LayoutWrappedMessage)->Unit(benchmark::kMicrosecond);

// The message laid out as the screen lays it out: fitted to its box by the
// label's own rule (shrunk towards its floor, then wrapped, then cut).
static void BM_FitWrappedMessage(benchmark::State& state) {
    ShownMessage shown(state);
    if (!shown.label) return;
    auto lay = [&] { return shown.label->LayOut(shown.canvasScale, shown.width, shown.height); };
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
