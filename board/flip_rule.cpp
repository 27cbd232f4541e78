#include "board/flip_rule.h"

namespace FlipRule {

TileSet FlipSet(Cell touched, int cycles, CycleCoordinates::Trace* trace) {
    TileSet tiles;
    // The candidates the board has, as CycleCoordinates::Neighbours keeps
    // them, without a list of its own.
    for (Cell neighbour : CycleCoordinates::NeighbourCandidates(touched, trace))
        if (neighbour.x < cycles) tiles.Add(neighbour);
    tiles.Add(touched);
    return tiles;
}

} // namespace FlipRule
