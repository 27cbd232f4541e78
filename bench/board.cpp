// What the board costs: a frame of a full five-cycle board (61 pieces) while
// every piece is mid-flip (update and routines only, no drawing); one touch
// with its completion test; clearing and laying out a level's 61 pieces, and
// the worst frame after it. Debug logging is off, as in play.
//
// What sets the next measurement up (restarting the flips, the frames that
// clear a touch's routines or let hidden pieces go) runs between readings of
// the wall clock, never inside them: pausing the benchmark's own timer costs
// more than a microsecond a time, which was a tenth of some of these figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "board/game_board.h"
#include "board/scene_fields.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/storage/preferences.h"
#include "scenes/board_templates.h"
#include "support/audio_manager.h"

namespace {

constexpr float kDt = 1.f / 60;
constexpr float kCenterHeight = 0.4f;

using Clock = std::chrono::steady_clock;

// The wall-clock seconds `timed` takes.
template <class Timed>
double Seconds(Timed&& timed) {
    const auto begun = Clock::now();
    timed();
    return std::chrono::duration<double>(Clock::now() - begun).count();
}

GameBoard& MakeBoard(bool withClips) {
    engine::BuildScope scope;
    auto& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0.f, 0.f, -10.f});
    cameraObject.AddComponent<engine::Camera>();
    auto& object = engine::SceneObject::Create("GameBoard");
    auto& board = object.AddComponent<GameBoard>();
    engine::SceneFields<Board>::SetBoardTileTemplate(board,
                                                     scenes::BoardTileTemplate(kCenterHeight));
    engine::SceneFields<Board>::SetCycles(board, 5);
    engine::SceneFields<Board>::SetCenterHeight(board, kCenterHeight);
    engine::SceneFields<GameBoard>::SetPieceTemplate(board, scenes::PieceTemplate(kCenterHeight));
    if (withClips) {
        engine::SceneFields<GameBoard>::SetClickClip(board,
                                                     engine::AudioClip::Create("click", {0.f}));
        engine::SceneFields<GameBoard>::SetSuccessClip(board,
                                                       engine::AudioClip::Create("success", {0.f}));
    }
    return board;
}

// Every tile holds a piece; the last one shows the other side, so touching
// the centre never solves the level (and every other touch tests all 61).
std::vector<PieceData> Level(const GameBoard& board) {
    std::vector<PieceData> pieces;
    for (BoardTile* tile : board.BoardTiles())
        pieces.push_back({tile->Coordinate(), false});
    pieces.back().flip = true;
    return pieces;
}

struct Quiet {
    Quiet() {
        engine::Log::SetDebugEnabled(false);
        engine::Preferences::ResetForTests();
    }
    ~Quiet() { engine::Preferences::ResetForTests(); }
};

// A board of 61 pieces, set up once, with the level it was set up from kept
// for the restarts that set it up again.
struct FullBoard {
    Quiet quiet;
    engine::Runtime rt;
    GameBoard& board = MakeBoard(false);
    const std::vector<PieceData> level = Level(board);
    FullBoard() { board.Setup(level); }
};

void BM_FrameWithEveryPieceMidFlip(benchmark::State& state) {
    Quiet quiet;
    engine::Runtime rt;
    GameBoard& board = MakeBoard(false);
    board.Setup(Level(board));
    for (int i = 0; i < 30; ++i)
        rt.RunFrame(kDt);
    const engine::Vector2 axis{1.f, 0.f};
    // A flip lasts 16 frames: restarting every 8 keeps all 61 mid-turn. The
    // iterations come 8 frames at a time, timed together.
    constexpr int kFramesPerRestart = 8;
    while (state.KeepRunningBatch(kFramesPerRestart)) {
        for (BoardTile* tile : board.BoardTiles())
            tile->Piece()->SetFlip(!tile->Piece()->Flip(), true, axis);
        state.SetIterationTime(Seconds([&] {
            for (int i = 0; i < kFramesPerRestart; ++i)
                rt.RunFrame(kDt);
        }));
    }
    state.counters["routines"] = static_cast<double>(rt.RunningRoutineCount());
}
BENCHMARK(BM_FrameWithEveryPieceMidFlip)->UseManualTime()->Unit(benchmark::kMicrosecond);

// range(0): 1 with the sound switch on and clips set, 0 with it off.
void BM_ApplyTouchAndCheck(benchmark::State& state) {
    Quiet quiet;
    const bool sound = state.range(0) != 0;
    AudioManager::SetIsSoundEnable(sound);
    engine::Runtime rt;
    GameBoard& board = MakeBoard(sound);
    board.Setup(Level(board));
    for (int i = 0; i < 30; ++i)
        rt.RunFrame(kDt);
    // The frame loop clears stopped routines at the end of each frame, and in
    // play there is one touch a frame at most: a frame after every few
    // touches keeps the runtime's routine list as short as in play. The
    // iterations come as those few touches, timed together.
    constexpr int kTouchesPerFrame = 4;
    while (state.KeepRunningBatch(kTouchesPerFrame)) {
        state.SetIterationTime(Seconds([&] {
            for (int i = 0; i < kTouchesPerFrame; ++i)
                board.ApplyTouch({0, 0});
        }));
        rt.RunFrame(kDt);
        engine::Audio::ClearPlayed();
    }
    if (board.Result()) state.SkipWithError("the level was solved");
}
BENCHMARK(BM_ApplyTouchAndCheck)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ResetAndSetup(benchmark::State& state) {
    FullBoard full;
    engine::Runtime& rt = full.rt;
    GameBoard& board = full.board;
    const std::vector<PieceData>& level = full.level;
    for (auto _ : state) {
        state.SetIterationTime(Seconds([&] {
            board.ResetBoard();
            board.Setup(level);
        }));
        // Let the hidden pieces finish shrinking and go.
        for (int i = 0; i < 12; ++i)
            rt.RunFrame(kDt);
    }
}
BENCHMARK(BM_ResetAndSetup)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The frames after a restart, while the old level's pieces shrink away (and
// leave at the end of their shrink) and the new level's grow in: the worst
// of them, so that what a restart sets aside for later is timed too.
void BM_WorstFrameAfterARestart(benchmark::State& state) {
    FullBoard full;
    engine::Runtime& rt = full.rt;
    GameBoard& board = full.board;
    const std::vector<PieceData>& level = full.level;
    for (int i = 0; i < 30; ++i)
        rt.RunFrame(kDt);
    for (auto _ : state) {
        board.ResetBoard();
        board.Setup(level);
        double worst = 0.0;
        for (int i = 0; i < 12; ++i)
            worst = std::max(worst, Seconds([&] { rt.RunFrame(kDt); }));
        state.SetIterationTime(worst);
    }
}
BENCHMARK(BM_WorstFrameAfterARestart)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
