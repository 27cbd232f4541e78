#include "scenes/board_commands.h"

#include <fmt/format.h>

#include "board/board.h"
#include "board/board_tile.h"
#include "board/game_board.h"
#include "board/piece.h"
#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/script/finger_reach.h"
#include "engine/script/script_runner.h"

namespace scenes {

namespace {

void TapTile(engine::ScriptRunner& runner, const engine::ScriptRunner::Args& args) {
    const engine::Vector2Int c{engine::ScriptRunner::ParseInt(args[0]),
                               engine::ScriptRunner::ParseInt(args[1])};
    auto boards = runner.runtime().FindObjectsOfType<Board>();
    if (boards.empty()) throw engine::ScriptError("tap-tile: the scene has no board");
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw engine::ScriptError("tap-tile: the scene has no main camera");
    BoardTile* tile = nullptr;
    try {
        tile = &(*boards.front())[c];
    } catch (const engine::ArgumentOutOfRangeError&) {
        throw engine::ScriptError(
            fmt::format("tap-tile: the board has no tile ({}, {})", c.x, c.y));
    }
    const engine::Vector2 at = camera->WorldToTopLeftPixel(tile->transform().position());
    // A finger reaches a tile only on the screen and where no control lies on it.
    const std::string what = fmt::format("the tile ({}, {})", c.x, c.y);
    engine::RequireOnScreen(at, what);
    engine::RequireUncovered(at, nullptr, what);
    runner.Tap(at.x, at.y);
}

// Random play presses the hint now and then and follows it when it can: with
// no piece marked, or the marked one out of a finger's reach just now, the
// line taps nothing rather than stopping the run.
void FollowHint(engine::ScriptRunner& runner, const engine::ScriptRunner::Args&) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    for (GameBoard* board : runner.runtime().FindObjectsOfType<GameBoard>()) {
        Piece* piece = board->HintingPiece();
        if (!piece) continue;
        const engine::Vector2 at = camera->WorldToTopLeftPixel(piece->transform().position());
        try {
            engine::RequireOnScreen(at, "the marked piece");
            engine::RequireUncovered(at, nullptr, "the marked piece");
        } catch (const engine::ScriptError&) {
            return;
        }
        runner.Tap(at.x, at.y);
        return;
    }
}

} // namespace

void RegisterBoardCommands() {
    using Arg = engine::ScriptRunner::Arg;
    engine::ScriptRunner::RegisterCommand("tap-tile", "tap-tile X Y", {Arg::Int, Arg::Int},
                                          TapTile);
    engine::ScriptRunner::RegisterCommand("follow-hint", "follow-hint", 0, FollowHint);
}

} // namespace scenes
