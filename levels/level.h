// levels/level.h: Level, the stored record of one level (its pieces, its
// number and its solution). A bare record knows nothing of the player's
// progress: it is never locked and has no stars.
#pragma once

#include "levels/i_level.h"

#include <memory>

class Level : public ILevel {
public:
    // Both lists absent, number 0: the empty record.
    Level();
    // A record with the given contents; the lists are copied.
    Level(int levelNo, PieceList pieceDatas, MoveList moves, int cycles = DEFAULT_CYCLES);
    // A record holding copies of what `level` answers (progress is dropped).
    explicit Level(const ILevel& level);

    const PieceList& PieceDatas() const override { return *_pieceDatas; }
    const MoveList& Moves() const override { return *_moves; }
    int LevelNo() const override { return _level; }
    bool Locked() const override { return false; }
    int Star() const override { return 0; }
    int Cycles() const override { return _cycles; }

    // The setters store a list of their own: changing the caller's sequence
    // afterwards leaves the record as it was. An empty sequence stores an
    // empty list, std::nullopt stores absent.
    void SetPieceDatas(PieceList pieceDatas);
    void SetMoves(MoveList moves);
    void SetLevelNo(int levelNo) { _level = levelNo; }
    // Any count is stored as given: the book's reader and the level checks
    // say what a count outside MIN_CYCLES to MAX_CYCLES means.
    void SetCycles(int cycles) { _cycles = cycles; }

    // Same number, same board and same lists (absent equals absent only).
    friend bool operator==(const Level& a, const Level& b);

private:
    // Stored lists are never changed once stored, so copies of a record share
    // them: handing records out of the book costs two reference counts.
    std::shared_ptr<const PieceList> _pieceDatas;
    int _level = 0;
    std::shared_ptr<const MoveList> _moves;
    int _cycles = DEFAULT_CYCLES;
};
