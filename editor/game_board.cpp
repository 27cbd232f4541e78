/*
 * Keeps the editor's pieces and the list of touches made on them in step. A tile click goes
 * through ApplyTouch, which flips and then records; Undo takes the newest record and turns the
 * same flips back. Adding or removing a piece, or resetting the board, empties the list, since old
 * touches would no longer lead back to the recorded start.
 */
#include "editor/game_board.h"

#include <nlohmann/json.hpp>

#include "board/board_tile.h"
#include "board/piece.h"
#include "engine/core/errors.h"
#include "engine/core/runtime.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace LevelEditor {

void GameBoard::Awake() {
    Board::Awake();
    Refresh();
}

void GameBoard::AddPiece(const PieceData& data) {
    // One piece a tile: a second record for a tile replaces the first, so a
    // level that names a tile twice loads to the same pieces every time.
    if (Piece* seated = (*this)[data.coordinate].Piece()) {
        Board::RemovePiece(*seated);
        engine::Destroy(seated->sceneObject());
    }
    Piece& piece = pieceTemplate.Instantiate();
    piece.SetFlip(data.flip, false);
    Board::AddPiece(piece, data.coordinate);
    _touches.clear();
}

void GameBoard::RemovePiece(Piece& piece) {
    Board::RemovePiece(piece);
    _touches.clear();
}

// Adds to what already stands on the board; an empty span changes nothing, not even the recorded
// touches.
void GameBoard::Setup(std::span<const PieceData> pieces) {
    for (const PieceData& data : pieces)
        AddPiece(data);
}

void GameBoard::ApplyTouch(Vector2Int coordinate) {
    FlipAround(coordinate, 1.f);
    // Recorded after the flips, so a touch that throws leaves no entry.
    _touches.push_back(coordinate);
}

void GameBoard::RevertTouch(Vector2Int coordinate) {
    FlipAround(coordinate, -1.f);
}

bool GameBoard::Undo() {
    if (_touches.empty()) return false;
    // Copied before pop_back destroys the element. With touches A then B, this reverts B and
    // leaves A.
    const Vector2Int newest = _touches.back();
    _touches.pop_back();
    RevertTouch(newest);
    return true;
}

void GameBoard::ResetBoard() {
    Board::ResetBoard();
    _touches.clear();
}

void GameBoard::OnTileClicked(BoardTile& tile) {
    if (!Intractable || !Playing || !tile.Piece()) return;
    ApplyTouch(tile.Coordinate());
}

std::vector<PieceData> GameBoard::PieceDatas() const {
    std::vector<PieceData> pieces;
    // Flip gives the recorded side, so a piece still turning is listed with its new side.
    for (BoardTile* tile : BoardTiles())
        if (Piece* piece = tile->Piece()) pieces.push_back({tile->Coordinate(), piece->Flip()});
    return pieces;
}

void GameBoard::Dump(nlohmann::json& entry) const {
    nlohmann::json touches = nlohmann::json::array();
    for (Vector2Int c : _touches)
        touches.push_back({c.x, c.y});
    entry["editorBoard"] = {
        {"playing", Playing}, {"intractable", Intractable}, {"touches", std::move(touches)}};
}

} // namespace LevelEditor
