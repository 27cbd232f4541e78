// Quitting after the level select has shown a 10,000-level book: the runtime
// tears down 10,000 level buttons (a rect, an image and a button each, under
// one grid on a canvas) the way a quit does. Goal: under 100 ms, which takes
// a teardown linear in the number of components.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

void BM_QuitWithTenThousandLevelButtons(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<engine::Runtime>();
        auto& canvas = engine::SceneObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        auto& grid = engine::SceneObject::Create("Grid", &canvas);
        grid.AddComponent<engine::RectTransform>();
        for (int i = 0; i < 10000; ++i) {
            auto& button = engine::SceneObject::Create("Level", &grid);
            button.AddComponent<engine::RectTransform>();
            button.AddComponent<engine::Image>();
            button.AddComponent<engine::Button>();
        }
        rt->RunFrame(1.f / 60);
        state.ResumeTiming();
        rt.reset();
    }
}
BENCHMARK(BM_QuitWithTenThousandLevelButtons)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
