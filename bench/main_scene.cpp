// The play scene's costs. A whole frame of "Main" (update, routines and the
// draw list) while level 60's full board is played, pieces flipping, the
// hint piece wobbling, the more area opening and closing and a panel fading
// in and out: goal under 100 us. And the headless runner's start, in a fresh
// process of this program, from process start to the first frame in which
// level 1 takes a touch (the loading cover gone): goal under 150 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "bench/game_start.h"
#include "bench/spawn_self.h"
#include "board/board_tile.h"
#include "board/game_board.h"
#include "engine/compose/draw_list_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "engine/testing/headless_screen.h"
#include "engine/ui/event_system.h"
#include "levels/level_manager.h"
#include "scenes/scenes.h"
#include "screens/game_play_panel.h"
#include "screens/panels.h"
#include "screens/shared_ui_manager.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.f / 60.f;

void SetUp(engine::Runtime& rt, const fs::path& data) {
    engine::Screen::SetSize(1080, 1920);
    game_start::SetUp(rt, data);
}

void SetUp(engine::Runtime& rt, engine::Platform& platform, const fs::path& data) {
    engine::Screen::SetSize(1080, 1920);
    game_start::SetUp(rt, platform, data);
}

void BM_MainSceneFrame(benchmark::State& state) {
    const fs::path folder = game_start::ScratchFolder("obverse-bench-main");
    engine::LogCapture quiet;
    engine::Log::SetDebugEnabled(false);
    scenes::RegisterAll();
    {
        engine::Runtime rt;
        SetUp(rt, folder / "data");
        engine::Preferences::SetInt("TutorialShowed", 1);
        for (int level = 2; level <= 60; ++level)
            engine::Preferences::SetInt("Lock_" + std::to_string(level), 0);
        rt.LoadSceneNow("Start");
        for (int i = 0; i < 600 && !game_start::Playable(rt); ++i)
            rt.RunFrame(kDt);
        Game::LevelManager& manager = *Game::LevelManager::Instance();
        GameBoard& board = *manager.GameBoard();
        auto* play = rt.FindObjectsOfType<Game::GamePlayPanel>(true).front();
        auto* tutorial = rt.FindObjectsOfType<TutorialPanel>(true).front();
        engine::DrawListBuilder builder;
        engine::DrawList list;
        builder.Build(list);
        long long frame = 0;
        std::size_t touch = 0;
        const auto tiles = board.BoardTiles();
        for (auto _ : state) {
            // Something is always on the move: a touch every quarter of a
            // second (flips), the hint, the more area, a panel fading.
            if (frame % 15 == 0 && !board.Result()) {
                BoardTile* tile = tiles[(touch++ * 7) % tiles.size()];
                if (!board.HintingPiece()) board.TouchTile(tile->Coordinate());
            }
            if (frame % 90 == 0) play->OnClickHint();
            if (frame % 40 == 0) play->OnClickMore();
            if (frame % 20 == 0) {
                if (!tutorial->Showing())
                    tutorial->Show();
                else if (tutorial->CurrentShowState() == ShowState::Show)
                    tutorial->Hide();
            }
            rt.RunFrame(kDt);
            builder.Build(list);
            benchmark::DoNotOptimize(list.vertices.data());
            ++frame;
        }
        state.counters["triangles"] = static_cast<double>(list.TriangleCount());
        state.counters["level"] = manager.Level()->LevelNo();
    }
    engine::Preferences::ResetForTests();
    engine::Log::SetDebugEnabled(true);
    fs::remove_all(folder);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

// ---- the start, in a fresh process ---------------------------------------------

constexpr const char* kChildFlag = "--start-child";

// The child: start the game headless on a fresh data folder and play until
// level 1 takes a touch; print the milliseconds from the start of main and
// the frames it took.
int RunStartChild(const std::chrono::steady_clock::time_point begun) {
    const fs::path folder = game_start::ScratchFolder("obverse-bench-main");
    scenes::RegisterAll();
    int frames = 0;
    {
        engine::Runtime rt;
        engine::HeadlessPlatform headless(kDt);
        SetUp(rt, headless, folder / "data");
        rt.LoadSceneNow("Start");
        for (; frames < 600 && !game_start::Playable(rt); ++frames)
            headless.RunFrame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun)
                .count();
        std::printf("%f %d\n", ms, frames);
        std::fflush(stdout);
    }
    fs::remove_all(folder);
    return frames < 600 ? 0 : 1;
}

bool SpawnChild(double& wallMs, double& inProcessMs, int& frames) {
    bench_child::Child child;
    if (!bench_child::SpawnSelf({kChildFlag}, child)) return false;
    // The first line marks the interactive frame; what follows is teardown.
    std::string out;
    char buffer[128];
    for (ssize_t n; out.find('\n') == std::string::npos &&
                    (n = read(child.output, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - child.start)
            .count();
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(out.c_str(), "%lf %d", &inProcessMs, &frames) == 2;
}

void BM_StartToFirstInteractiveFrame(benchmark::State& state) {
    double wallMs = 0.0, inProcessMs = 0.0;
    int frames = 0;
    for (auto _ : state) {
        if (!SpawnChild(wallMs, inProcessMs, frames)) {
            state.SkipWithError("the headless start did not reach level 1");
            return;
        }
        state.SetIterationTime(wallMs / 1000.0);
    }
    state.counters["in_process_ms"] = inProcessMs;
    state.counters["frames"] = frames;
    // The game time the player waits: the frames played before the one in
    // which a touch on level 1 flips, at the runner's 60 frames a second.
    state.counters["game_seconds"] = frames * static_cast<double>(kDt);
}
BENCHMARK(BM_StartToFirstInteractiveFrame)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const auto begun = std::chrono::steady_clock::now();
    if (argc == 2 && std::strcmp(argv[1], kChildFlag) == 0) return RunStartChild(begun);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
