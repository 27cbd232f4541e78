// board/cycle_coordinates.cpp: the cycle-coordinate arithmetic.
//
// On the lattice, corner tile d·x of cycle x lies x steps out along unit
// vector e_d (e_0 up, then clockwise every 60°), and the side from corner d
// runs towards corner d + 1, that is along e_(d+2), since e_(d+1) − e_d =
// e_(d+2) on a hexagon. So tile (x, d·x + o) sits at x·e_d + o·e_(d+2).
#include "board/cycle_coordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace CycleCoordinates {

namespace {
constexpr Axial kSteps[6] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};
} // namespace

int TileCountForX(int x) {
    return x == 0 ? 1 : 6 * x;
}

int TriangularNumber(int i) {
    return static_cast<int>(static_cast<long long>(i) * (i + 1LL) / 2);
}

long long TileIndex(Cell c) {
    if (c.x == 0) return c.y;
    // Beyond a billion cycles no board exists, and 3x(x - 1) would no longer
    // fit: such a coordinate names no tile.
    constexpr long long kFarthestCycle = 1LL << 30;
    long long x = c.x;
    if (x > kFarthestCycle || x < -kFarthestCycle) return -1;
    return 1 + 3 * (x - 1) * x + c.y;
}

int TileCount(int cycles) {
    return cycles < 1 ? 0 : 1 + 3 * cycles * (cycles - 1);
}

Cell CoordinateAt(int index) {
    if (index == 0) return {0, 0};
    long long x = 1;
    while (1 + 3 * (x + 1) * x <= index)
        ++x;
    return {static_cast<int>(x), static_cast<int>(index - 1 - 3 * x * (x - 1))};
}

bool IsOnBoard(Cell c, int cycles) {
    if (c.x == 0) return c.y == 0 && cycles >= 1;
    return c.x > 0 && c.x < cycles && c.y >= 0 && c.y < 6 * c.x;
}

DirectionOffset ToDirectionOffset(Cell c) {
    if (c.x == 0) return {-1, -1};
    return {c.y / c.x, c.y % c.x};
}

DirectionOffset CorrectedDirectionOffset(DirectionOffset dirOffset, int x, Trace* trace) {
    if (x == 0) return {0, 0};
    const int d = dirOffset.direction;
    const int o = dirOffset.offset;
    if (trace) trace->Correcting(d, o, x);
    if (o < 0) {
        // k steps back from the side's corner tile: whole sides first, then
        // the rest from the far end of the previous side.
        const int k = -o;
        int direction = d - (k + x - 1) / x;
        if (direction < 0) direction += 6;
        return {direction, (x - k % x) % x};
    }
    if (o > x - 1) return {(d + o / x) % 6, o % x};
    if (trace) trace->AlreadyInRange(d, o, x);
    return {d, o};
}

Cell FromDirectionOffset(int direction, int offset, int x, Trace* trace) {
    if (x == 0) return {0, 0};
    const DirectionOffset corrected = CorrectedDirectionOffset({direction, offset}, x, trace);
    if (corrected.offset > x - 1 && trace)
        trace->OffsetOutOfRange(corrected.direction, corrected.offset, x);
    return {x, corrected.direction * x + corrected.offset};
}

Cell Previous(Cell c, Trace* trace) {
    if (c.x == 0) return {-1, -1};
    auto [d, o] = ToDirectionOffset(c);
    if (o == 0) {
        o = c.x;
        d = d - 1 < 0 ? 5 : d - 1;
    }
    return FromDirectionOffset(d, o - 1, c.x, trace);
}

Cell Next(Cell c, Trace* trace) {
    if (c.x == 0) return {-1, -1};
    auto [d, o] = ToDirectionOffset(c);
    if (o == c.x - 1) {
        d = (d + 1) % 6;
        o = 0;
    } else {
        ++o;
    }
    return FromDirectionOffset(d, o, c.x, trace);
}

std::array<Cell, 6> NeighbourCandidates(Cell c, Trace* trace) {
    if (c.x == 0) return {{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}};
    const auto [d, o] = ToDirectionOffset(c);
    const int x = c.x;
    // The braced lists are evaluated in order, so a trace hears the
    // candidates one after the other.
    if (o != 0) {
        // A side tile touches two tiles of the outer cycle and two of the
        // inner one; on the inner cycle "same offset" is already the next
        // side's corner when o = x − 1.
        return {FromDirectionOffset(d, o, x + 1, trace),
                FromDirectionOffset(d, o + 1, x + 1, trace),
                FromDirectionOffset(d, o - 1, x - 1, trace),
                FromDirectionOffset(d, o, x - 1, trace),
                Previous(c, trace),
                Next(c, trace)};
    }
    // A corner tile touches three tiles of the outer cycle (its corner and
    // the two beside it) and one of the inner.
    const Cell outer = FromDirectionOffset(d, 0, x + 1, trace);
    return {outer,
            Previous(outer, trace),
            Next(outer, trace),
            FromDirectionOffset(d, 0, x - 1, trace),
            Previous(c, trace),
            Next(c, trace)};
}

std::vector<Cell> Neighbours(Cell c, int cycles, Trace* trace) {
    std::vector<Cell> result;
    if (c.x == 0 && cycles < 2) return result;
    for (Cell n : NeighbourCandidates(c, trace))
        if (n.x < cycles) result.push_back(n);
    return result;
}

Point Position(Cell c, double centerHeight, Point origin) {
    if (c.x == 0) return origin;
    const auto [d, o] = ToDirectionOffset(c);
    // Corner d lies 60°·d clockwise from straight up; its side runs on
    // towards corner d + 1.
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    const double corner = 60.0 * d * kDegree;
    const double side = (60.0 * std::max(d, 0) + 30.0) * kDegree;
    const double h2 = 2.0 * centerHeight;
    return {origin.x + std::sin(corner) * h2 * c.x + std::cos(side) * o * h2,
            origin.y + std::cos(corner) * h2 * c.x - std::sin(side) * o * h2};
}

std::optional<Cell> CellAt(Point p, double centerHeight, int cycles, Point origin) {
    const double step = 2.0 * centerHeight;
    const double u = (p.x - origin.x) / step, v = (p.y - origin.y) / step;
    // No cell lies further out than `cycles` steps; this also keeps the
    // rounding below within int (and turns away infinities and NaN).
    if (!(std::hypot(u, v) < cycles)) return std::nullopt;
    // A centre lies at q·(0, 1) + r·(√3/2, 1/2) steps (see ToAxial). Undo
    // that, then round in cube coordinates (q, r, −q − r): the two rounded
    // nearest keep their value and the third is set so that the three sum to
    // zero again, which lands on the nearest centre.
    const double r = u * 2.0 / std::sqrt(3.0);
    const double q = v - r / 2.0;
    const double s = -q - r;
    double rq = std::round(q), rr = std::round(r);
    const double rs = std::round(s);
    const double dq = std::abs(rq - q), dr = std::abs(rr - r), ds = std::abs(rs - s);
    if (dq > dr && dq > ds)
        rq = -rr - rs;
    else if (dr > ds)
        rr = -rq - rs;
    const Cell cell = FromAxial({static_cast<int>(rq), static_cast<int>(rr)});
    if (!IsOnBoard(cell, cycles)) return std::nullopt;
    return cell;
}

Axial ToAxial(Cell c) {
    if (c.x == 0) return {};
    int d = c.y / c.x, o = c.y % c.x;
    Axial corner = kSteps[((d % 6) + 6) % 6];
    Axial side = kSteps[(((d + 2) % 6) + 6) % 6];
    return {c.x * corner.q + o * side.q, c.x * corner.r + o * side.r};
}

int Distance(Axial a, Axial b) {
    int dq = a.q - b.q, dr = a.r - b.r;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

Cell FromAxial(Axial a) {
    int x = Distance(a, {});
    if (x == 0) return {0, 0};
    // Exactly one side holds the tile with an offset in 0 … x − 1.
    for (int d = 0; d < 6; ++d) {
        Axial corner = kSteps[d], side = kSteps[(d + 2) % 6];
        int dq = a.q - x * corner.q, dr = a.r - x * corner.r;
        int o = side.q != 0 ? dq / side.q : dr / side.r;
        if (o >= 0 && o < x && dq == o * side.q && dr == o * side.r) return {x, d * x + o};
    }
    return {x, 0}; // unreachable: every lattice point lies on one side of its cycle
}

} // namespace CycleCoordinates
