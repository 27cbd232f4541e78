#include "board/board.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "board/board_tile.h"
#include "board/piece.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// ---- cycle coordinates ------------------------------------------------------

int Board::GetTileCountForX(int x) {
    return x == 0 ? 1 : 6 * x;
}

int Board::GetTriAngularNumber(int i) {
    return static_cast<int>(static_cast<long long>(i) * (i + 1LL) / 2);
}

long long Board::GetTileIndex(Vector2Int c) {
    if (c.x == 0) return c.y;
    long long x = c.x;
    return 1 + 6 * (x - 1) * x / 2 + c.y;
}

void Board::CoordinateToDirectionAndOffset(Vector2Int c, int& direction, int& offset) {
    if (c.x == 0) {
        direction = -1;
        offset = -1;
        return;
    }
    direction = c.y / c.x;
    offset = c.y % c.x;
}

Vector2Int Board::GetCorrectedDirectionOffset(Vector2Int directionAndOffset, int x) {
    if (x == 0) return {0, 0};
    const int d = directionAndOffset.x;
    const int o = directionAndOffset.y;
    if (engine::Log::DebugEnabled())
        engine::Log::Debug(fmt::format("Direction : {} Offset:{} x{}", d, o, x));
    if (o < 0) {
        // k steps back from the side's corner tile: whole sides first, then
        // the rest from the far end of the previous side.
        const int k = -o;
        int direction = d - (k + x - 1) / x;
        if (direction < 0) direction += 6;
        return {direction, (x - k % x) % x};
    }
    if (o > x - 1) return {(d + o / x) % 6, o % x};
    if (engine::Log::DebugEnabled())
        engine::Log::Debug(fmt::format("Corrected Direction{} Offset:{} initial direction:{} "
                                       "offset:{} x{}",
                                       d, o, d, o, x));
    return {d, o};
}

Vector2Int Board::DirectionOffsetToCoordinate(int direction, int offset, int x) {
    if (x == 0) return {0, 0};
    Vector2Int corrected = GetCorrectedDirectionOffset({direction, offset}, x);
    if (corrected.y > x - 1)
        engine::Log::Error(fmt::format("Max Offset - {} Current - {} X:{} Direction:{}", x - 1,
                                       corrected.y, x, corrected.x));
    return {x, corrected.x * x + corrected.y};
}

Vector2Int Board::GetPreviousCoordinate(Vector2Int c) {
    if (c.x == 0) return {-1, -1};
    int d, o;
    CoordinateToDirectionAndOffset(c, d, o);
    if (o == 0) {
        o = c.x;
        d = d - 1 < 0 ? 5 : d - 1;
    }
    return DirectionOffsetToCoordinate(d, o - 1, c.x);
}

Vector2Int Board::GetNextCoordinate(Vector2Int c) {
    if (c.x == 0) return {-1, -1};
    int d, o;
    CoordinateToDirectionAndOffset(c, d, o);
    if (o == c.x - 1) {
        d = (d + 1) % 6;
        o = 0;
    } else {
        ++o;
    }
    return DirectionOffsetToCoordinate(d, o, c.x);
}

AdjacentCoordinates::iterator::iterator(const Board& board, Vector2Int c) : _board(&board) {
    if (c.x == 0) {
        if (board.Cycles() < 2) return;
        for (int y = 0; y < 6; ++y)
            _candidates[y] = {1, y};
        _count = 6;
        return;
    }
    int d, o;
    Board::CoordinateToDirectionAndOffset(c, d, o);
    const int x = c.x;
    if (o != 0) {
        // A side tile touches two tiles of the outer cycle and two of the
        // inner one; on the inner cycle "same offset" is already the next
        // side's corner when o = x − 1.
        _candidates = {Board::DirectionOffsetToCoordinate(d, o, x + 1),
                       Board::DirectionOffsetToCoordinate(d, o + 1, x + 1),
                       Board::DirectionOffsetToCoordinate(d, o - 1, x - 1),
                       Board::DirectionOffsetToCoordinate(d, o, x - 1),
                       Board::GetPreviousCoordinate(c),
                       Board::GetNextCoordinate(c)};
    } else {
        // A corner tile touches three tiles of the outer cycle (its corner
        // and the two beside it) and one of the inner.
        Vector2Int outer = Board::DirectionOffsetToCoordinate(d, 0, x + 1);
        _candidates = {outer,
                       Board::GetPreviousCoordinate(outer),
                       Board::GetNextCoordinate(outer),
                       Board::DirectionOffsetToCoordinate(d, 0, x - 1),
                       Board::GetPreviousCoordinate(c),
                       Board::GetNextCoordinate(c)};
    }
    _count = 6;
    SkipBeyondBoard();
}

void AdjacentCoordinates::iterator::SkipBeyondBoard() {
    while (_index < _count && _candidates[_index].x >= _board->Cycles())
        ++_index;
}

Vector2 Board::GetPositionForCoordinate(Vector2Int c) const {
    Vector3 b = transform().position();
    if (c.x == 0) return {b.x, b.y};
    int d, o;
    CoordinateToDirectionAndOffset(c, d, o);
    // Corner d lies 60°·d clockwise from straight up; its side runs on
    // towards corner d + 1.
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    const double corner = 60.0 * d * kDegree;
    const double side = (60.0 * std::max(d, 0) + 30.0) * kDegree;
    const double h2 = 2.0 * _centerHeight;
    const double px = b.x + std::sin(corner) * h2 * c.x + std::cos(side) * o * h2;
    const double py = b.y + std::cos(corner) * h2 * c.x - std::sin(side) * o * h2;
    return {static_cast<float>(px), static_cast<float>(py)};
}

// ---- tiles and pieces ---------------------------------------------------------

BoardTile& Board::operator[](Vector2Int coordinate) const {
    long long index = GetTileIndex(coordinate);
    if (index < 0 || index >= static_cast<long long>(_boardTiles.size()))
        throw engine::ArgumentOutOfRangeError();
    return *_boardTiles[static_cast<std::size_t>(index)];
}

void Board::Refresh() {
    for (BoardTile* tile : sceneObject().GetComponentsInChildren<BoardTile>(true))
        engine::Destroy(tile->sceneObject());
    _boardTiles.clear();
    for (int i = 0; i < _cycles; ++i) {
        for (int j = 0, n = GetTileCountForX(i); j < n; ++j) {
            Vector2 p = GetPositionForCoordinate({i, j});
            BoardTile& tile =
                _boardTileTemplate.Instantiate({p.x, p.y, 0.f}, engine::Quaternion::Identity());
            tile.sceneObject().SetParent(&sceneObject(), true);
            tile.SetCoordinate({i, j});
            tile.Clicked.Subscribe(this, &Board::TileOnClicked);
            _boardTiles.push_back(&tile);
        }
    }
    BoardTile::SetDebugCoordinate(_debugCoordinate);
}

void Board::AddPiece(Piece& piece, Vector2Int to) {
    if (piece.Holder()) throw engine::InvalidOperationError();
    BoardTile& tile = (*this)[to];
    piece.transform().SetPosition(tile.transform().position());
    tile.SetPiece(&piece);
}

void Board::RemovePiece(Piece& piece) {
    Tile* holder = piece.Holder();
    if (!holder) return;
    auto* tile = dynamic_cast<BoardTile*>(holder);
    if (!tile) throw engine::InvalidCastError();
    tile->SetPiece(nullptr);
}

void Board::MovePiece(Piece& piece, Vector2Int to) {
    if (Tile* holder = piece.Holder()) {
        auto* tile = dynamic_cast<BoardTile*>(holder);
        if (!tile) throw engine::InvalidCastError();
        tile->SetPiece(nullptr);
    }
    (*this)[to].SetPiece(&piece);
}

void Board::ResetBoard() {
    for (BoardTile* tile : _boardTiles) {
        if (Piece* piece = tile->Piece()) piece->Hide();
        tile->SetPiece(nullptr);
    }
}

void Board::TileOnClicked(Tile& tile) {
    auto& boardTile = dynamic_cast<BoardTile&>(tile);
    OnTileClicked(boardTile);
    if (BoardTileClicked.HasSubscribers()) BoardTileClicked.Raise(boardTile);
}

void Board::FlipAround(Vector2Int coordinate, float sense) {
    BoardTile& touched = (*this)[coordinate];
    ::Piece* piece = touched.Piece();
    if (!piece) throw engine::InvalidOperationError();
    const Vector3 center = touched.transform().position();
    for (Vector2Int n : GetAdjacentCoordinates(coordinate)) {
        BoardTile& tile = (*this)[n];
        ::Piece* neighbour = tile.Piece();
        if (!neighbour) continue;
        // A neighbour turns over about the line through it at right angles
        // to the direction d from the touched tile: d turned a quarter
        // clockwise for a touch.
        const Vector3 d = tile.transform().position() - center;
        const float length = Vector2{d.x, d.y}.Magnitude();
        neighbour->SetFlip(!neighbour->Flip(), true, (Vector2{d.y, -d.x} / length) * sense);
    }
    piece->SetFlip(!piece->Flip(), true, Vector2{sense, 0.f});
}
