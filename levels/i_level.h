// levels/i_level.h: ILevel, the read view through which the game sees a level:
// its pieces, its solution, its number and the player's progress on it.
#pragma once

#include "board/piece_data.h"
#include "engine/core/math.h"

#include <optional>
#include <vector>

// An absent list and an empty list are different things in a level record:
// a record without pieces counts as missing from the book, one with an empty
// piece list does not.
using PieceList = std::optional<std::vector<PieceData>>;
using MoveList = std::optional<std::vector<engine::Vector2Int>>;

class ILevel {
public:
    virtual ~ILevel() = default;

    // The pieces standing on the board when the level starts, or absent.
    virtual const PieceList& PieceDatas() const = 0;
    // The solution: the tiles to touch, in playing order, or absent.
    virtual const MoveList& Moves() const = 0;
    // The level number, counted from 1.
    virtual int LevelNo() const = 0;
    virtual bool Locked() const = 0;
    // The best rating the player earned on the level, 0 to 3.
    virtual int Star() const = 0;
    // Whether that best rating came from a solve that followed a hint.
    virtual bool Hinted() const { return false; }
    // The rings of the board the level is played on, the centre counted:
    // 3 to 6 (1 + 3n(n - 1) tiles). The book's first levels predate the
    // choice and stand on DEFAULT_CYCLES.
    virtual int Cycles() const { return DEFAULT_CYCLES; }

    static constexpr int DEFAULT_CYCLES = 5;
    static constexpr int MIN_CYCLES = 3;
    static constexpr int MAX_CYCLES = 6;
};
