// levels/level_generator.h: LevelGenerator, new levels for the 5-cycle board
// made on the spot (the daily puzzle, endless play), each with a solution the
// exact solver proves shortest.
//
// A level is a shape and a scramble. The shape is symmetric, the way a
// designer draws one: a symmetry of the hexagon is drawn (six-fold or
// three-fold turns with or without mirrors, or a half turn with two mirrors),
// its orbits of tiles are taken or left at random, and the shape is kept when it
// has the wanted number of pieces, hangs together (every piece reaches every
// other through neighbours) and leaves the solver at most MAX_FREE_TOUCHES
// touch sets that change nothing. The scramble touches a drawn number of
// distinct pieces of the shape showing one side all over; it is kept when the
// solver proves that no shorter set of touches solves the result, towards
// either side. Which side the scramble starts from is drawn first, a fair
// coin, and the level is kept only when that side is the one strictly
// closest, so that half the levels are solved soonest towards each side and
// the player cannot learn to aim for one. The level's
// solution is then those very touches, in tile order, so the result depends
// only on the random sequence and on what is shortest, not on which of
// several shortest solutions the solver happens to return.
//
// Everything is drawn from LevelSolver::SplitMix and decided in integers, so
// a seed gives the same level on every platform.
#pragma once

#include "board/piece_data.h"
#include "engine/core/math.h"
#include "levels/level_solver.h"

#include <vector>

struct GeneratorBand {
    int minTouches = 1; // the shortest solution's length, both ends included
    int maxTouches = 1;
    int minPieces = 1; // the shape's size, both ends included
    int maxPieces = 61;
    int cycles = 5; // the board's rings

    friend bool operator==(const GeneratorBand&, const GeneratorBand&) = default;
};

// A symmetry group of the hexagon, by the turn its rotations are made of (0:
// none) and whether it holds a mirror, and of which kind: through corners
// (the vertical line) or through the middles of sides (that line turned a
// twelfth, which is the mirror followed by a sixth of a turn).
struct ShapeSymmetry {
    int turn;       // 1, 2, 3 sixths, or 0
    int mirror;     // 0 none, 1 through corners, 2 through sides
    int weight = 1; // how often the generator draws it
};

// Which side a level's shortest solution leads to.
enum class GeneratorSides {
    Unflipped, // always the unflipped side (or both, tied): the first daily puzzles
    Either,    // a fair coin, and strictly that side
};

struct GeneratedLevel {
    std::vector<PieceData> pieces;         // in tile order
    std::vector<engine::Vector2Int> moves; // a proven shortest solution, in tile order
};

namespace LevelGenerator {

// The board of the daily puzzle and of endless play so far.
inline constexpr int CYCLES = 5;
// The solver tries every combination of these (2^12 per goal): a fraction of
// a millisecond, so a level is always ready at once.
inline constexpr int MAX_FREE_TOUCHES = 12;

// The orbits of the tiles of a board of `cycles` rings under the group (tile
// indexes), each in ascending tile order, the orbits ordered by their first
// tile.
std::vector<std::vector<int>> Orbits(const ShapeSymmetry& symmetry, int cycles);
// Whether every tile of the shape reaches every other through neighbours.
bool Connected(const std::vector<engine::Vector2Int>& shape, int cycles);
// The dimension of the touch sets that change nothing on the shape, or a
// number above MAX_FREE_TOUCHES once it is known to exceed it.
int FreeTouches(const std::vector<engine::Vector2Int>& shape, int cycles);

// A symmetric, connected shape of minPieces to maxPieces tiles, in tile order.
std::vector<engine::Vector2Int> DrawShape(LevelSolver::SplitMix& random, const GeneratorBand& band);

// A level in the band. Throws engine::InvalidArgumentError for a band no
// level can meet (touches above pieces, pieces beyond the board, empty
// ranges).
GeneratedLevel Generate(LevelSolver::SplitMix& random, const GeneratorBand& band,
                        GeneratorSides sides = GeneratorSides::Either);

} // namespace LevelGenerator
