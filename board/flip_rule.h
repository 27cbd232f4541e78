// board/flip_rule.h: the rule of the puzzle, as plain functions on plain
// values. A touch on a tile that holds a piece turns over that piece and the
// piece on every neighbouring tile; the level is solved once every piece
// shows the same side. Both run on every touch, so neither allocates.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "board/cycle_coordinates.h"

namespace FlipRule {

using CycleCoordinates::Cell;

// The tiles one touch turns over: at most the six neighbours and the touched
// tile, held in place.
class TileSet {
public:
    const Cell* begin() const { return _cells.data(); }
    const Cell* end() const { return _cells.data() + _count; }
    int size() const { return _count; }

    void Add(Cell cell) { _cells[_count++] = cell; }

private:
    std::array<Cell, 7> _cells{};
    int _count = 0;
};

// The tiles a touch on `touched` turns over on a board of `cycles` cycles:
// its neighbours on the board in neighbour order (see
// CycleCoordinates::NeighbourCandidates), then the touched tile itself.
TileSet FlipSet(Cell touched, int cycles, CycleCoordinates::Trace* trace = nullptr);

// Whether every piece shows the same side; true for no pieces at all.
// `sideOf` tells an item's side: a bool, or a std::optional<bool> that is
// empty for an item without a piece (a tile left empty). The test stops at
// the first piece that differs.
template <class Items, class SideOf>
bool AllShowOneSide(const Items& items, SideOf sideOf) {
    std::optional<bool> first;
    for (const auto& item : items) {
        const std::optional<bool> side = std::invoke(sideOf, item);
        if (!side) continue;
        if (!first)
            first = side;
        else if (*side != *first)
            return false;
    }
    return true;
}

// The same for items that are the sides themselves.
template <class Sides>
bool AllShowOneSide(const Sides& sides) {
    return AllShowOneSide(sides, [](const auto& side) -> std::optional<bool> { return side; });
}

} // namespace FlipRule
