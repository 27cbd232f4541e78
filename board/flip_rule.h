// board/flip_rule.h: the rule of the puzzle, as plain functions on plain
// values. A touch on a tile that holds a piece turns over that piece and the
// piece on every neighbouring tile; the level is solved once every piece
// shows the same side.
#pragma once

#include <vector>

#include "board/cycle_coordinates.h"

namespace FlipRule {

using CycleCoordinates::Cell;

// The tiles a touch on `touched` turns over on a board of `cycles` cycles:
// its neighbours on the board in neighbour order (see
// CycleCoordinates::NeighbourCandidates), then the touched tile itself.
std::vector<Cell> FlipSet(Cell touched, int cycles, CycleCoordinates::Trace* trace = nullptr);

// Whether every piece shows the same side; true for no pieces at all.
bool AllShowOneSide(const std::vector<bool>& sides);

} // namespace FlipRule
