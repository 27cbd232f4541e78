// board/execution_result.h: ExecutionResult, one entry of the play board's
// undo stack: the piece that was touched, or a restart with what the board
// was before it. Undo reverts a touch at the piece's coordinate at the time
// of the undo, and undoes a restart by turning every piece back to the side
// it showed.
#pragma once

#include <optional>

#include "board/board_snapshot.h"
#include "board/piece.h"
#include "engine/core/object.h"

struct ExecutionResult {
    // The touched piece; none for a restart.
    engine::Ref<::Piece> Piece;
    // For a restart: the board as it stood before it.
    std::optional<BoardSnapshot> Restarted;

    friend bool operator==(const ExecutionResult&, const ExecutionResult&) = default;
};
