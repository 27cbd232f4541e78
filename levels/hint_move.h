// levels/hint_move.h: HintMove, the touch a hint marks: the next touch of a
// shortest solution from the position the player has reached, never a
// replay of the level's stored solution from its start. Following every
// hint from any position therefore solves it in the fewest touches left.
#pragma once

#include <optional>
#include <span>

#include "board/piece_data.h"
#include "engine/core/math.h"
#include "levels/i_level.h"

namespace HintMove {

// The tile to touch next on `position` (the pieces as they lie now) on a
// board of `cycles` cycles, or none when the position is already uniform or
// no touches make it so. Of the touches of a shortest solution it names the
// one the level's own solution `preferred` plays first, so a player who
// asks from the start is led along the designed solution; failing that the
// first in tile order.
std::optional<engine::Vector2Int> NextTouch(std::span<const PieceData> position, int cycles,
                                            const MoveList& preferred = std::nullopt);

} // namespace HintMove
