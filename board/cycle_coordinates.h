// board/cycle_coordinates.h: the cycle coordinates of the board, as plain
// arithmetic on plain values; it knows nothing of the engine or the scene.
//
// Tiles lie in concentric hexagonal cycles around one centre tile. (x, y)
// names the tile at position y of cycle x; y counts clockwise from the tile
// straight above the centre, and splits into a direction d (the side of the
// hexagon, 0 to 5) and an offset o along that side: y = d·x + o. Tile index
// order is the centre, then each cycle by ascending y.
//
// The arithmetic validates nothing: callers hand it coordinates of their own
// boards, and anything else yields whatever the formulas give. What it
// notices on the way (each correction of a direction and offset, an offset
// still out of range after one) goes to an optional Trace, so the board can
// write it to its log and the level tools can stay silent.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace CycleCoordinates {

struct Cell {
    int x = 0;
    int y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Listens to the corrections of direction and offset (see CorrectedDirectionOffset).
class Trace {
public:
    virtual ~Trace() = default;
    // Before (direction, offset) on cycle x is corrected.
    virtual void Correcting(int direction, int offset, int x) = 0;
    // When (direction, offset) needed no correction.
    virtual void AlreadyInRange(int direction, int offset, int x) = 0;
    // When a corrected offset still lies beyond its side (only a negative x).
    virtual void OffsetOutOfRange(int direction, int offset, int x) = 0;
};

// 1 for the centre, 6x for cycle x.
int TileCountForX(int x);
int TriangularNumber(int i);
// y for the centre, 1 + 6·T(x − 1) + y otherwise.
long long TileIndex(Cell c);
// The tiles on a board of n cycles: 1 + 3n(n − 1) (0 for n < 1).
int TileCount(int cycles);
// The tile with that tile index (index >= 0).
Cell CoordinateAt(int index);
// Whether a board of `cycles` cycles has this tile.
bool IsOnBoard(Cell c, int cycles);

struct DirectionOffset {
    int direction = 0;
    int offset = 0;
    friend bool operator==(const DirectionOffset&, const DirectionOffset&) = default;
};
// (−1, −1) for the centre, which has no direction.
DirectionOffset ToDirectionOffset(Cell c);
// (direction, offset) with the offset brought into 0 … x − 1 by moving across
// sides; an in-range offset leaves the direction as it was. (0, 0) for x = 0.
DirectionOffset CorrectedDirectionOffset(DirectionOffset d, int x, Trace* trace = nullptr);
// The tile at (direction, offset) of cycle x, wrapping an out-of-range offset
// along the cycle; the centre for x = 0.
Cell FromDirectionOffset(int direction, int offset, int x, Trace* trace = nullptr);
// One step counter-clockwise / clockwise on the same cycle; (−1, −1) for the centre.
Cell Previous(Cell c, Trace* trace = nullptr);
Cell Next(Cell c, Trace* trace = nullptr);

// The six tiles around a tile, on any number of cycles, in the flip rule's
// order: for a side tile the two of the outer cycle, the two of the inner
// one, then the previous and next tile of its own cycle; for a corner tile
// the outer corner and the tiles beside it, the inner corner, then previous
// and next. The centre's are cycle 1 in order.
std::array<Cell, 6> NeighbourCandidates(Cell c, Trace* trace = nullptr);
// Those of the candidates that a board of `cycles` cycles has (x < cycles),
// in the same order.
std::vector<Cell> Neighbours(Cell c, int cycles, Trace* trace = nullptr);

// The centre of a tile in the plane, with the centre tile at `origin` and
// neighbouring centres 2·centerHeight apart.
struct Point {
    double x = 0;
    double y = 0;
};
Point Position(Cell c, double centerHeight, Point origin = {});
// The tile of a board of `cycles` cycles whose cell holds the point, the
// inverse of Position: a cell is the hexagon of the points nearer its centre
// than any other (its flat sides lie h out, half way to each neighbour), so
// this is the nearest centre. Null off the board (and for a point that is no
// number). A point on an edge between two cells goes to one of them.
std::optional<Cell> CellAt(Point p, double centerHeight, int cycles, Point origin = {});

// A tile centre on the hexagonal lattice: q steps along the "up" unit vector
// plus r steps along the "upper right" one (unit = the distance between two
// neighbouring centres). The six neighbour steps are (±1, 0), (0, ±1) and
// ±(−1, 1).
struct Axial {
    int q = 0;
    int r = 0;
    friend bool operator==(const Axial&, const Axial&) = default;
};
// Where the tile centre lies on the lattice (x >= 0, 0 <= y < 6x).
Axial ToAxial(Cell c);
// The tile whose centre is `axial`.
Cell FromAxial(Axial axial);
// Steps between two centres.
int Distance(Axial a, Axial b);

} // namespace CycleCoordinates
