// board/board_snapshot.h: BoardSnapshot and PlayHistory, the play board's
// state as plain values: what a restart keeps so that undo can bring the
// position back, and what the game saves of a level in play so that the
// next start resumes it. Sides are listed in the order the level's pieces
// were set up.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

struct BoardSnapshot {
    std::vector<bool> sides;
    int touchCount = 0;
    bool hinted = false; // whether a touch of the attempt followed a hint

    friend bool operator==(const BoardSnapshot&, const BoardSnapshot&) = default;
};

// One entry of an undo or redo stack: a touch on a tile, or a restart.
struct PlayStep {
    std::optional<engine::Vector2Int> touched;
    std::optional<BoardSnapshot> restarted;

    friend bool operator==(const PlayStep&, const PlayStep&) = default;
};

struct PlayHistory {
    BoardSnapshot now;
    std::vector<PlayStep> undo; // oldest first
    std::vector<PlayStep> redo; // the most recently undone last

    friend bool operator==(const PlayHistory&, const PlayHistory&) = default;
};
