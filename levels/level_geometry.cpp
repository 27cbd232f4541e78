/*
 * Wraps the CycleCoordinates functions for callers that hold Vector2Int: coordinates become cells
 * on the way in and Vector2Int on the way out, while axial values pass through unchanged. Nothing
 * is stored, so calls may come in any order.
 */
#include "levels/level_geometry.h"

#include <algorithm>

#include "board/cells.h"

namespace LevelGeometry {

namespace CC = CycleCoordinates;

int TileCount(int cycles) {
    return CC::TileCount(cycles);
}

int TileIndex(engine::Vector2Int c) {
    return static_cast<int>(CC::TileIndex(ToCell(c)));
}

engine::Vector2Int CoordinateAt(int index) {
    return ToVector2Int(CC::CoordinateAt(index));
}

bool IsOnBoard(engine::Vector2Int c, int cycles) {
    return CC::IsOnBoard(ToCell(c), cycles);
}

Axial ToAxial(engine::Vector2Int c) {
    return CC::ToAxial(ToCell(c));
}

engine::Vector2Int FromAxial(Axial a) {
    return ToVector2Int(CC::FromAxial(a));
}

int Distance(Axial a, Axial b) {
    return CC::Distance(a, b);
}

std::vector<engine::Vector2Int> Neighbours(engine::Vector2Int coordinate, int cycles) {
    std::vector<engine::Vector2Int> result;
    for (CC::Cell c : CC::Neighbours(ToCell(coordinate), cycles))
        if (CC::IsOnBoard(c, cycles)) result.push_back(ToVector2Int(c));
    // Sorting by tile index makes the order independent of the one in which CycleCoordinates lists
    // the cells.
    std::sort(result.begin(), result.end(), [](engine::Vector2Int a, engine::Vector2Int b) {
        return TileIndex(a) < TileIndex(b);
    });
    return result;
}

} // namespace LevelGeometry
