// board/execution_result.h: ExecutionResult, one entry of the play board's
// undo stack: the piece that was touched. Undo reverts the touch at the
// piece's coordinate at the time of the undo.
#pragma once

#include "board/piece.h"
#include "engine/core/object.h"

struct ExecutionResult {
    engine::Ref<::Piece> Piece;

    friend bool operator==(const ExecutionResult&, const ExecutionResult&) = default;
};
