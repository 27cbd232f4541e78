// What drawing costs: building the draw list for a full play screen (a board
// of five cycles, 61 pieces with two faces each, all mid-flip, under a user
// interface of 30 controls and 20 labels; goal under 0.3 ms) and rasterising
// it headless. The game's window is timed in game_window.cpp.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/compose/draw_list_builder.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/testing/software_backend.h"
#include "tests/engine/render_scene.h"

namespace {

using namespace engine;
using namespace render_scene;

// The play screen: the board, and 30 controls (buttons with sliced images)
// and 20 labels on the canvas.
void BuildPlayScreen(const Art& art) {
    BuildScope scope;
    MakeCamera(6.2222f);
    MakeBoard(art, 5, [](int index, int, int) {
        float axis = static_cast<float>(index % 6) * 60.f * kDeg2Rad;
        return Quaternion::AngleAxis(50.f + static_cast<float>(index % 4) * 20.f,
                                     {std::cos(axis), std::sin(axis), 0.f});
    });
    SceneObject& canvas = MakeCanvas();
    for (int i = 0; i < 30; ++i) {
        auto& o = SceneObject::Create("Control", &canvas);
        Place(o, {0.f, 0.f},
              {60.f + static_cast<float>(i % 6) * 160.f, 80.f + static_cast<float>(i / 6) * 120.f},
              {140.f, 100.f});
        auto& image = o.AddComponent<Image>();
        image.SetSprite(art.rounded);
        image.SetType(Image::Type::Sliced);
        o.AddComponent<Button>();
    }
    for (int i = 0; i < 20; ++i)
        AddLabel(canvas, "Level " + std::to_string(i + 1), 48.f, Color::White(), {0.5f, 1.f},
                 {0.f, -60.f - static_cast<float>(i) * 50.f}, {900.f, 50.f});
}

// The still play screen on a 1080x1920 screen, its draw list built once
// (which lays the labels out) before anything is timed.
struct StillPlayScreen {
    Runtime rt;
    Art art;
    DrawListBuilder builder;
    DrawList list;
    StillPlayScreen() {
        Screen::SetSize(1080, 1920);
        BuildPlayScreen(art);
        builder.Build(list);
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    StillPlayScreen screen;
    for (auto _ : state) {
        screen.builder.Build(screen.list);
        benchmark::DoNotOptimize(screen.list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(screen.list.TriangleCount());
    state.counters["batches"] = static_cast<double>(screen.list.batches.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_RasteriseSoftware(benchmark::State& state) {
    StillPlayScreen screen;
    SoftwareBackend backend(1080, 1920);
    for (auto _ : state)
        backend.Draw(screen.list);
}
BENCHMARK(BM_RasteriseSoftware)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
