// bench/save_frame.cpp: what a slow disk costs the player. The real game on a
// fresh data folder, on a disk that takes 50 ms for every flush and for every
// append to the analytics log; level 1 is played to its end (each of its
// moves a tap on the screen over its tile, as a player's finger lands) and the
// game goes on until level 2 is up, and the worst frame of that stretch is the figure
// (the progress saves of the completion, and the log's "level_complete" and
// "level_start", fall inside it). Goal: under 4 ms with the writer thread. The
// second run writes inside the frame, as the game did before it had a writer,
// to show what the thread saves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "bench/game_start.h"
#include "board/board_tile.h"
#include "board/game_board.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/preferences.h"
#include "engine/storage/write_behind.h"
#include "levels/level_manager.h"
#include "scenes/scenes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;
constexpr auto kSlowFlush = std::chrono::milliseconds(50);

BoardTile* TileAt(GameBoard& board, engine::Vector2Int at) {
    for (BoardTile* tile : board.BoardTiles())
        if (tile->Coordinate() == at) return tile;
    return nullptr;
}

// A tap on the screen where the tile shows, for the next frame to take.
void TapOn(const BoardTile& tile) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 at = camera->WorldToScreenPoint(tile.transform().position());
    const engine::Vector2 point{at.x, at.y};
    engine::Input::QueuePointerMove(point);
    engine::Input::QueuePointerDown(point);
    engine::Input::QueuePointerUp(point);
}

// The worst frame, in seconds, from the first touch of level 1 until level 2
// has been up for a second.
double WorstFrameAroundCompletion(benchmark::State& state) {
    const fs::path folder = game_start::ScratchFolder("obverse-bench-save");
    double worst = 0.0;
    int frames = 0;
    {
        engine::Runtime rt;
        engine::Screen::SetSize(1080, 1920);
        game_start::SetUp(rt, folder / "data");
        engine::Preferences::SetInt("TutorialShowed", 1);
        engine::Preferences::FlushIfDirty();
        rt.LoadSceneNow("Start");
        for (int i = 0; i < 600 && !game_start::Playable(rt); ++i)
            rt.RunFrame(kDt);
        engine::Preferences::FlushIfDirty(); // the start's own saves are not the figure
        Game::LevelManager& manager = *Game::LevelManager::Instance();
        if (!game_start::Playable(rt) || manager.Level()->LevelNo() != 1) {
            state.SkipWithError("level 1 never became playable");
            return 0.0;
        }
        auto timed = [&] {
            const auto begun = Clock::now();
            rt.RunFrame(kDt);
            worst = std::max(worst, std::chrono::duration<double>(Clock::now() - begun).count());
            ++frames;
        };
        const auto moves = manager.Level()->Moves().value_or(std::vector<engine::Vector2Int>{});
        for (engine::Vector2Int move : moves) {
            BoardTile* tile = TileAt(*manager.GameBoard(), move);
            if (!tile || !engine::Camera::main()) {
                state.SkipWithError("a move of level 1 is not on its board");
                return 0.0;
            }
            TapOn(*tile);
            for (int i = 0; i < 20; ++i)
                timed();
        }
        int afterLevel2 = -1;
        for (int i = 0; i < 900 && afterLevel2 < 60; ++i) {
            timed();
            if (afterLevel2 >= 0)
                ++afterLevel2;
            else if (manager.Level() && manager.Level()->LevelNo() == 2)
                afterLevel2 = 0;
        }
        if (afterLevel2 < 0) state.SkipWithError("level 2 never came");
        if (engine::Preferences::GetInt("Lock_2", 1) != 0)
            state.SkipWithError("completing level 1 did not unlock level 2");
        engine::Preferences::FlushIfDirty();
    }
    state.counters["frames"] = frames;
    fs::remove_all(folder);
    return worst;
}

void BM_WorstFrameAroundLevelCompletion(benchmark::State& state) {
    const bool inFrame = state.range(0) == 1;
    engine::LogCapture quiet;
    engine::Log::SetDebugEnabled(false);
    scenes::RegisterAll();
    engine::WriteBehind::SetRunsInline(inFrame);
    engine::AtomicFile::SimulateSlowDisk(kSlowFlush);
    double worst = 0.0;
    for (auto _ : state) {
        const double frame = WorstFrameAroundCompletion(state);
        worst = std::max(worst, frame);
        state.SetIterationTime(frame);
    }
    state.counters["worst_frame_ms"] = worst * 1e3;
    engine::AtomicFile::SimulateSlowDisk({});
    engine::WriteBehind::SetRunsInline(false);
    engine::Log::SetDebugEnabled(true);
}
BENCHMARK(BM_WorstFrameAroundLevelCompletion)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
