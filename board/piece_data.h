// board/piece_data.h: PieceData, one piece of a level: the tile it stands on
// and the side it shows when the level starts. Shared by the boards, the level
// records and the level book.
#pragma once

#include "engine/core/math.h"

#include <cstddef>
#include <functional>

struct PieceData {
    engine::Vector2Int coordinate;
    bool flip = false;

    friend bool operator==(const PieceData&, const PieceData&) = default;
};

template <>
struct std::hash<PieceData> {
    std::size_t operator()(const PieceData& piece) const noexcept {
        std::size_t h = std::hash<engine::Vector2Int>()(piece.coordinate);
        return h ^ (piece.flip ? 0x9e3779b97f4a7c15ull : 0ull);
    }
};
