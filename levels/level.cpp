// levels/level.cpp: the level record.
#include "levels/level.h"

namespace {

// One shared absent list of each kind for every record built without lists.
const std::shared_ptr<const PieceList>& AbsentPieces() {
    static const auto absent = std::make_shared<const PieceList>();
    return absent;
}

const std::shared_ptr<const MoveList>& AbsentMoves() {
    static const auto absent = std::make_shared<const MoveList>();
    return absent;
}

// A record's two lists in one block: a book of ten thousand records read at
// start then takes one allocation per record for them, not two.
struct Lists {
    PieceList pieces;
    MoveList moves;
};

} // namespace

Level::Level() : _pieceDatas(AbsentPieces()), _moves(AbsentMoves()) {}

Level::Level(int levelNo, PieceList pieceDatas, MoveList moves, int cycles)
    : _level(levelNo), _cycles(cycles) {
    if (!pieceDatas || !moves) {
        SetPieceDatas(std::move(pieceDatas));
        SetMoves(std::move(moves));
        return;
    }
    auto lists = std::make_shared<const Lists>(Lists{std::move(pieceDatas), std::move(moves)});
    const MoveList* movesOfLists = &lists->moves;
    _pieceDatas = std::shared_ptr<const PieceList>(lists, &lists->pieces);
    _moves = std::shared_ptr<const MoveList>(std::move(lists), movesOfLists);
}

Level::Level(const ILevel& level)
    : Level(level.LevelNo(), level.PieceDatas(), level.Moves(), level.Cycles()) {}

void Level::SetPieceDatas(PieceList pieceDatas) {
    _pieceDatas =
        pieceDatas ? std::make_shared<const PieceList>(std::move(pieceDatas)) : AbsentPieces();
}

void Level::SetMoves(MoveList moves) {
    _moves = moves ? std::make_shared<const MoveList>(std::move(moves)) : AbsentMoves();
}

bool operator==(const Level& a, const Level& b) {
    return a._level == b._level && a._cycles == b._cycles && *a._pieceDatas == *b._pieceDatas &&
           *a._moves == *b._moves;
}
