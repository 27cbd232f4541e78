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

} // namespace

Level::Level() : _pieceDatas(AbsentPieces()), _moves(AbsentMoves()) {}

Level::Level(int levelNo, PieceList pieceDatas, MoveList moves) : Level() {
    _level = levelNo;
    SetPieceDatas(std::move(pieceDatas));
    SetMoves(std::move(moves));
}

Level::Level(const ILevel& level) : Level(level.LevelNo(), level.PieceDatas(), level.Moves()) {}

void Level::SetPieceDatas(PieceList pieceDatas) {
    _pieceDatas =
        pieceDatas ? std::make_shared<const PieceList>(std::move(pieceDatas)) : AbsentPieces();
}

void Level::SetMoves(MoveList moves) {
    _moves = moves ? std::make_shared<const MoveList>(std::move(moves)) : AbsentMoves();
}

bool operator==(const Level& a, const Level& b) {
    return a._level == b._level && *a._pieceDatas == *b._pieceDatas && *a._moves == *b._moves;
}
