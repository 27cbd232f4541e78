// levels/level_geometry.cpp: cycle coordinates on the hexagonal lattice.
//
// Corner tile d·x of cycle x lies x steps out along unit vector e_d (e_0 up,
// then clockwise every 60°), and the side from corner d runs towards corner
// d + 1, that is along e_(d+2), since e_(d+1) − e_d = e_(d+2) on a hexagon.
// So tile (x, d·x + o) sits at x·e_d + o·e_(d+2): integer steps on the
// lattice, where neighbours are exactly one step apart.
#include "levels/level_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace LevelGeometry {

namespace {

constexpr Axial kDirections[6] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};

} // namespace

int TileCount(int cycles) {
    return cycles < 1 ? 0 : 1 + 3 * cycles * (cycles - 1);
}

int TileIndex(engine::Vector2Int c) {
    return c.x == 0 ? c.y : 1 + 3 * c.x * (c.x - 1) + c.y;
}

engine::Vector2Int CoordinateAt(int index) {
    if (index == 0) return {0, 0};
    int x = 1;
    while (1 + 3 * (x + 1) * x <= index)
        ++x;
    return {x, index - 1 - 3 * x * (x - 1)};
}

bool IsOnBoard(engine::Vector2Int c, int cycles) {
    if (c.x == 0) return c.y == 0 && cycles >= 1;
    return c.x > 0 && c.x < cycles && c.y >= 0 && c.y < 6 * c.x;
}

Axial ToAxial(engine::Vector2Int c) {
    if (c.x == 0) return {};
    int d = c.y / c.x, o = c.y % c.x;
    Axial corner = kDirections[((d % 6) + 6) % 6];
    Axial side = kDirections[(((d + 2) % 6) + 6) % 6];
    return {c.x * corner.q + o * side.q, c.x * corner.r + o * side.r};
}

int Distance(Axial a, Axial b) {
    int dq = a.q - b.q, dr = a.r - b.r;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

engine::Vector2Int FromAxial(Axial a) {
    int x = Distance(a, {});
    if (x == 0) return {0, 0};
    // Exactly one side holds the tile with an offset in 0 … x − 1.
    for (int d = 0; d < 6; ++d) {
        Axial corner = kDirections[d], side = kDirections[(d + 2) % 6];
        int dq = a.q - x * corner.q, dr = a.r - x * corner.r;
        int o = side.q != 0 ? dq / side.q : dr / side.r;
        if (o >= 0 && o < x && dq == o * side.q && dr == o * side.r) return {x, d * x + o};
    }
    return {x, 0}; // unreachable: every lattice point lies on one side of its cycle
}

std::vector<engine::Vector2Int> Neighbours(engine::Vector2Int coordinate, int cycles) {
    Axial centre = ToAxial(coordinate);
    std::vector<engine::Vector2Int> result;
    for (Axial step : kDirections) {
        auto n = FromAxial({centre.q + step.q, centre.r + step.r});
        if (IsOnBoard(n, cycles)) result.push_back(n);
    }
    std::sort(result.begin(), result.end(), [](engine::Vector2Int a, engine::Vector2Int b) {
        return TileIndex(a) < TileIndex(b);
    });
    return result;
}

} // namespace LevelGeometry
