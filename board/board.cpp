/*
 * Keeps a board of tiles in rings around a centre and carries out what happens on it: building,
 * resizing, placing pieces, finding the touched tile and flipping. Coordinate arithmetic is passed
 * to CycleCoordinates, with ToCell and ToVector2Int converting at the border. The tiles sit in one
 * flat list in ring order, and lookups go from coordinate to index to tile, so code that adds or
 * drops tiles must keep that order. A touch runs from TileAtScreenPoint, which yields a tile or
 * null, to TouchTile, which announces it; FlipAround then turns pieces that already lie on tiles.
 */
#include "board/board.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "board/board_tile.h"
#include "board/cells.h"
#include "board/flip_rule.h"
#include "board/piece.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// ---- cycle coordinates ------------------------------------------------------

namespace {

namespace CC = CycleCoordinates;

// The board's log of the coordinate arithmetic: the corrections as debug
// lines, an offset still out of range as an error.
class LogTrace final : public CC::Trace {
public:
    // The enabled check comes first so that no string is formatted when debug logging is off.
    void Correcting(int d, int o, int x) override {
        if (engine::Log::DebugEnabled())
            engine::Log::Debug(fmt::format("Direction : {} Offset:{} x{}", d, o, x));
    }
    // Nothing was changed in this case, so the same direction and offset are printed as both the
    // corrected and the initial pair.
    void AlreadyInRange(int d, int o, int x) override {
        if (engine::Log::DebugEnabled())
            engine::Log::Debug(fmt::format("Corrected Direction{} Offset:{} initial direction:{} "
                                           "offset:{} x{}",
                                           d, o, d, o, x));
    }
    // Offsets on ring x run up to x - 1, so for x = 3 the message gives 2 as the maximum.
    void OffsetOutOfRange(int d, int o, int x) override {
        engine::Log::Error(
            fmt::format("Max Offset - {} Current - {} X:{} Direction:{}", x - 1, o, x, d));
    }
};

LogTrace g_log;

} // namespace

int Board::GetTileCountForX(int x) {
    return CC::TileCountForX(x);
}

int Board::GetTriAngularNumber(int i) {
    return CC::TriangularNumber(i);
}

// Position of a coordinate in _boardTiles. Rings follow one another from the centre: index 0 is
// the centre, ring 1 takes 1 to 6 and ring 2 starts at 7.
long long Board::GetTileIndex(Vector2Int c) {
    return CC::TileIndex(ToCell(c));
}

void Board::CoordinateToDirectionAndOffset(Vector2Int c, int& direction, int& offset) {
    const CC::DirectionOffset d = CC::ToDirectionOffset(ToCell(c));
    direction = d.direction;
    offset = d.offset;
}

// The pair travels in a Vector2Int both ways: x holds the direction and y the offset, not a board
// coordinate.
Vector2Int Board::GetCorrectedDirectionOffset(Vector2Int directionAndOffset, int x) {
    const CC::DirectionOffset d =
        CC::CorrectedDirectionOffset({directionAndOffset.x, directionAndOffset.y}, x, &g_log);
    return {d.direction, d.offset};
}

Vector2Int Board::DirectionOffsetToCoordinate(int direction, int offset, int x) {
    return ToVector2Int(CC::FromDirectionOffset(direction, offset, x, &g_log));
}

Vector2Int Board::GetPreviousCoordinate(Vector2Int c) {
    return ToVector2Int(CC::Previous(ToCell(c), &g_log));
}

Vector2Int Board::GetNextCoordinate(Vector2Int c) {
    return ToVector2Int(CC::Next(ToCell(c), &g_log));
}

// The neighbours are worked out once, here, against the board's ring count at this moment; a later
// Resize does not alter an iterator already made.
AdjacentCoordinates::iterator::iterator(const Board& board, Vector2Int c) : _board(&board) {
    for (CC::Cell n : CC::Neighbours(ToCell(c), board.Cycles(), &g_log))
        _neighbours[static_cast<std::size_t>(_count++)] = ToVector2Int(n);
}

// Only the x and y of the board's position enter the result; its rotation and scale do not.
Vector2 Board::GetPositionForCoordinate(Vector2Int c) const {
    const Vector3 b = transform().position();
    const CC::Point p = CC::Position(ToCell(c), _centerHeight, {b.x, b.y});
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// ---- tiles and pieces ---------------------------------------------------------

BoardTile& Board::operator[](Vector2Int coordinate) const {
    if (!HasTile(coordinate)) throw engine::ArgumentOutOfRangeError();
    return *_boardTiles[static_cast<std::size_t>(GetTileIndex(coordinate))];
}

bool Board::HasTile(Vector2Int coordinate) const {
    const long long index = GetTileIndex(coordinate);
    return index >= 0 && index < static_cast<long long>(_boardTiles.size());
}

void Board::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::F)) return;
    // Right turned by 60 degrees about the forward axis, roughly (0.5, 0.87); all pieces share
    // this axis, unlike in FlipAround.
    const Vector2 axis =
        (engine::Quaternion::AngleAxis(60.f, Vector3::Forward()) * Vector3::Right()).XY();
    for (BoardTile* tile : _boardTiles)
        if (::Piece* piece = tile->Piece()) piece->SetFlip(!piece->Flip(), true, axis);
}

void Board::Refresh() {
    // Searches the children instead of walking _boardTiles, so tiles missing from the list are
    // cleared as well.
    for (BoardTile* tile : sceneObject().GetComponentsInChildren<BoardTile>(true))
        engine::Destroy(tile->sceneObject());
    _boardTiles.clear();
    AddTiles(0);
    BoardTile::SetDebugCoordinate(_debugCoordinate);
}

// Changes the ring count while keeping the tiles, and their pieces, on the rings common to both
// sizes. Going from 3 rings to 2 keeps 1 + 3 * 2 * 1 = 7 tiles and destroys the outer 12; going
// from 2 to 3 destroys none and adds ring 2.
void Board::Resize(int cycles) {
    if (cycles == _cycles) return;
    const int kept = std::max(0, std::min(cycles, _cycles));
    const std::size_t keptTiles =
        kept < 1 ? 0 : static_cast<std::size_t>(1 + 3 * kept * (kept - 1));
    for (std::size_t i = keptTiles; i < _boardTiles.size(); ++i)
        engine::Destroy(_boardTiles[i]->sceneObject());
    // The min stops resize from lengthening the list with null pointers.
    _boardTiles.resize(std::min(keptTiles, _boardTiles.size()));
    const int from = _cycles;
    // Must be set before AddTiles, which reads _cycles as its end.
    _cycles = cycles;
    if (cycles > from) AddTiles(std::max(from, 0));
}

// Appends the rings from `from` up to _cycles. The inner rings must already be in the list, since
// a tile's place there has to equal its GetTileIndex.
void Board::AddTiles(int from) {
    for (int i = from; i < _cycles; ++i) {
        for (int j = 0, n = GetTileCountForX(i); j < n; ++j) {
            Vector2 p = GetPositionForCoordinate({i, j});
            BoardTile& tile =
                _boardTileTemplate.Instantiate({p.x, p.y, 0.f}, engine::Quaternion::Identity());
            tile.sceneObject().SetParent(&sceneObject(), true);
            tile.SetCoordinate({i, j});
            _boardTiles.push_back(&tile);
        }
    }
}

// Both checks, for a piece already held and for a coordinate off the board, throw before anything
// is changed.
void Board::AddPiece(Piece& piece, Vector2Int to) {
    if (piece.Holder()) throw engine::InvalidOperationError();
    BoardTile& tile = (*this)[to];
    piece.transform().SetPosition(tile.transform().position());
    tile.SetPiece(&piece);
}

// A piece without a holder is left alone; one held by a Tile that is not a BoardTile throws.
void Board::RemovePiece(Piece& piece) {
    Tile* holder = piece.Holder();
    if (!holder) return;
    auto* tile = dynamic_cast<BoardTile*>(holder);
    if (!tile) throw engine::InvalidCastError();
    tile->SetPiece(nullptr);
}

// Changes only which tile holds the piece; unlike AddPiece, it does not set the piece's position
// here.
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
        // Pieces are hidden and let go, not destroyed.
        if (Piece* piece = tile->Piece()) piece->Hide();
        tile->SetPiece(nullptr);
    }
}

BoardTile* Board::TileAtScreenPoint(Vector2 screen) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    // The tiles stand at their lattice places in the board's own space, so
    // a board that moves or pulses takes its cells along. The press is
    // carried along the view axis onto the board's plane.
    const engine::Matrix4x4 toLocal = transform().WorldToLocal();
    const Vector3 a = toLocal.MultiplyPoint({world.x, world.y, 0.f});
    const Vector3 b = toLocal.MultiplyPoint({world.x, world.y, 1.f});
    const Vector3 along = b - a;
    // Slides along the view line to where local z is 0: with a.z = 2 and along.z = -1 the step is
    // a + 2 * along. When the line runs almost parallel to the board the division would blow up,
    // so the point is used as it is.
    const Vector3 local = std::fabs(along.z) > 1e-6f ? a - along * (a.z / along.z) : a;
    const std::optional<CC::Cell> cell = CC::CellAt({local.x, local.y}, _centerHeight, _cycles);
    if (!cell) return nullptr;
    const auto index = static_cast<std::size_t>(CC::TileIndex(*cell));
    if (index >= _boardTiles.size()) return nullptr;
    BoardTile* tile = _boardTiles[index];
    // A tile with interaction switched off counts as no tile at all.
    return tile->Interaction() ? tile : nullptr;
}

void Board::TouchTile(Vector2Int coordinate) {
    BoardTile& tile = (*this)[coordinate];
    // The board's own handler runs before the subscribers hear of the click.
    OnTileClicked(tile);
    if (BoardTileClicked.HasSubscribers()) BoardTileClicked.Raise(tile);
}

// Flips the touched piece and those around it; `sense` of -1 reverses the axes. The touched tile
// must hold a piece, while empty neighbours are skipped.
void Board::FlipAround(Vector2Int coordinate, float sense) {
    BoardTile& touched = (*this)[coordinate];
    ::Piece* piece = touched.Piece();
    if (!piece) throw engine::InvalidOperationError();
    const Vector3 center = touched.transform().position();
    for (CC::Cell cell : FlipRule::FlipSet(ToCell(coordinate), _cycles, &g_log)) {
        // The touched tile has no direction from itself, so it gets a fixed axis; falling through
        // would divide by a length of zero.
        if (ToVector2Int(cell) == coordinate) {
            piece->SetFlip(!piece->Flip(), true, Vector2{sense, 0.f});
            continue;
        }
        BoardTile& tile = (*this)[ToVector2Int(cell)];
        ::Piece* neighbour = tile.Piece();
        if (!neighbour) continue;
        // A neighbour turns over about the line through it at right angles
        // to the direction d from the touched tile: d turned a quarter
        // clockwise for a touch.
        const Vector3 d = tile.transform().position() - center;
        const float length = Vector2{d.x, d.y}.Magnitude();
        // For a neighbour straight to the right, d = (2, 0) gives (0, -2) / 2 = (0, -1), which a
        // `sense` of -1 turns into (0, 1).
        neighbour->SetFlip(!neighbour->Flip(), true, (Vector2{d.y, -d.x} / length) * sense);
    }
}
