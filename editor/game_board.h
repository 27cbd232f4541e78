// editor/game_board.h: LevelEditor::GameBoard, the board of the editor scene.
// The designer places and removes pieces on it through the workspace; while
// the play tab is open every touch flips pieces with the play board's rule
// and its coordinate is recorded. The recorded touches, newest first, are the
// way back to the position in which recording began, which is what makes them
// a level's solution. There is no undo stack of pieces, no touch count, no
// sound, no hint and no completion test: undo takes back the last recorded
// touch.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "board/board.h"
#include "board/piece.h"
#include "board/piece_data.h"
#include "engine/core/math.h"
#include "engine/scene/template.h"

namespace LevelEditor {

class GameBoard : public ::Board {
public:
    // Tile clicks act on the board only while true; nothing in the editor
    // switches it off.
    bool Intractable = true;
    // Touches are applied (and recorded) only while true: exactly while the
    // workspace's play tab is open.
    bool Playing = false;

    // The recorded touches, oldest first. Emptied whenever the set of pieces
    // changes, so every entry names a tile that still holds a piece.
    const std::vector<engine::Vector2Int>& Touches() const { return _touches; }

    // Places a new piece showing `data.flip` on its tile, at the template's
    // scale and without an appear animation.
    void AddPiece(const PieceData& data);
    using Board::AddPiece;
    // Takes the piece off its tile; the caller destroys it.
    void RemovePiece(Piece& piece) override;
    // AddPiece for each record, in order.
    void Setup(std::span<const PieceData> pieces);

    // Flips the touched piece and every piece next to it, and records the
    // touch. InvalidOperationError, before anything changes, when the tile
    // holds no piece.
    void ApplyTouch(engine::Vector2Int coordinate);
    // The same flips turning the other way; records nothing.
    void RevertTouch(engine::Vector2Int coordinate);
    // Takes back the newest recorded touch; false when there is none.
    bool Undo();
    // The record as the editor's document holds it (after an undo or redo
    // set the pieces at once); every entry must name a tile with a piece.
    void RestoreTouches(std::vector<engine::Vector2Int> touches) { _touches = std::move(touches); }
    // Hides every piece and empties the record.
    void ResetBoard() override;

    // The pieces standing on the board with their current sides, in tile
    // order: the level as it would be saved now.
    std::vector<PieceData> PieceDatas() const;

    void Dump(nlohmann::json& entry) const override;

protected:
    void Awake() override;
    void OnTileClicked(BoardTile& tile) override;

    engine::Template<Piece> pieceTemplate;

private:
    template <class>
    friend struct engine::SceneFields;

    std::vector<engine::Vector2Int> _touches;
};

} // namespace LevelEditor
