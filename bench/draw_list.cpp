// What drawing costs: building the draw list for a full play screen (a board
// of five cycles, 61 pieces with two faces each, all mid-flip, under a user
// interface of 30 controls and 20 labels; goal under 0.3 ms), rasterising it
// headless, the desktop window's cold start to its first frame on screen
// (goal under 300 ms) and the resident memory while it plays (goal under
// 80 MB). The last two run the window in a fresh process of this program.
//
// Without a display the window opens on SDL's offscreen driver; under a
// display server (Xvfb) it opens there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "bench/spawn_self.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/draw_list.h"
#include "engine/scene/frame_services.h"
#include "engine/sdl/desktop_window.h"
#include "engine/testing/software_backend.h"
#include "tests/engine/render_scene.h"

namespace {

using namespace engine;
using namespace render_scene;

// Turns every piece about its own in-plane axis, as a flip does.
class Flipper : public Component {
protected:
    void Update() override {
        _angle += 180.f * Time::DeltaTime();
        int i = 0;
        for (const auto& tile : sceneObject().children()) {
            float a = _angle + static_cast<float>(i++) * 7.f;
            float axis = static_cast<float>(i % 6) * 60.f * kDeg2Rad;
            tile->child(0).transform().SetLocalRotation(
                Quaternion::AngleAxis(a, {std::cos(axis), std::sin(axis), 0.f}));
        }
    }

private:
    float _angle = 0.f;
};

// The play screen: the board, and 30 controls (buttons with sliced images)
// and 20 labels on the canvas.
void BuildPlayScreen(const Art& art, bool flipping) {
    BuildScope scope;
    MakeCamera(6.2222f);
    SceneObject& board = MakeBoard(art, 5, [](int index, int, int) {
        float axis = static_cast<float>(index % 6) * 60.f * kDeg2Rad;
        return Quaternion::AngleAxis(50.f + static_cast<float>(index % 4) * 20.f,
                                     {std::cos(axis), std::sin(axis), 0.f});
    });
    if (flipping) board.AddComponent<Flipper>();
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
        BuildPlayScreen(art, false);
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

// ---- the window, in a fresh process ------------------------------------------------

constexpr const char* kChildFlag = "--window-child";

long PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The child: open the window on the play screen, play `frames` frames, and
// print the milliseconds to the first frame on screen and the peak memory.
int RunWindowChild(long long frames) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Runtime rt;
    InstallFrameServices(rt);
    DesktopWindow window;
    DesktopOptions options;
    options.maxFrames = frames;
    if (!window.Open(rt, options)) return 1;
    Art art;
    BuildPlayScreen(art, true);
    window.Run();
    std::printf("%f %ld %s\n", window.firstFrameMilliseconds(), PeakResidentKilobytes(),
                window.rendererName().c_str());
    std::fflush(stdout);
    window.Close();
    return 0;
}

struct ChildReport {
    double wallMs = 0.0;
    double firstFrameMs = 0.0;
    double peakMb = 0.0;
    std::string renderer;
};

bool SpawnChild(long long frames, ChildReport& report) {
    bench_child::Child child;
    if (!bench_child::SpawnSelf({kChildFlag, std::to_string(frames)}, child)) return false;
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(child.output, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    report.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - child.start)
            .count();
    long peak = 0;
    char name[64] = {};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(out.c_str(), "%lf %ld %63s", &report.firstFrameMs, &peak, name) != 3)
        return false;
    report.peakMb = static_cast<double>(peak) / 1024.0;
    report.renderer = name;
    return true;
}

// Times each run of a child that draws `frames` frames; false, with the
// benchmark skipped, when the window could not be opened.
bool TimeChildRuns(benchmark::State& state, long long frames, ChildReport& report) {
    for (auto _ : state) {
        if (!SpawnChild(frames, report)) {
            state.SkipWithError("the window could not be opened");
            return false;
        }
        state.SetIterationTime(report.wallMs / 1000.0);
    }
    state.SetLabel(report.renderer);
    return true;
}

// Process start to the first frame on screen, and the window's own share.
void BM_WindowColdStart(benchmark::State& state) {
    ChildReport report;
    if (TimeChildRuns(state, 1, report))
        state.counters["first_frame_in_process_ms"] = report.firstFrameMs;
}
BENCHMARK(BM_WindowColdStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Two seconds of play with every piece turning: the peak resident memory.
void BM_WindowPlayingMemory(benchmark::State& state) {
    ChildReport report;
    if (TimeChildRuns(state, 120, report)) state.counters["peak_rss_MB"] = report.peakMb;
}
BENCHMARK(BM_WindowPlayingMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunWindowChild(std::atoll(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
