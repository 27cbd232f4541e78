#include "board/flip_rule.h"

#include <algorithm>

namespace FlipRule {

std::vector<Cell> FlipSet(Cell touched, int cycles, CycleCoordinates::Trace* trace) {
    std::vector<Cell> tiles = CycleCoordinates::Neighbours(touched, cycles, trace);
    tiles.push_back(touched);
    return tiles;
}

bool AllShowOneSide(const std::vector<bool>& sides) {
    return std::all_of(sides.begin(), sides.end(),
                       [&](bool side) { return side == sides.front(); });
}

} // namespace FlipRule
