// board/scene_fields.h: the one way scenes, templates and tests set the
// board's scene fields (tile and piece templates, cycles, centre height,
// sprites, clips), which stay private to everyone else. Every builder uses
// these specialisations; a second specialisation elsewhere would clash.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/board_tile.h"
#include "board/game_board.h"
#include "board/piece.h"
#include "engine/scene/template.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
} // namespace engine

template <>
struct engine::SceneFields<Board> {
    static void SetBoardTileTemplate(Board& board, engine::Template<BoardTile> tileTemplate) {
        board._boardTileTemplate = std::move(tileTemplate);
    }
    static void SetCenterHeight(Board& board, float centerHeight) {
        board._centerHeight = centerHeight;
    }
    static void SetCycles(Board& board, int cycles) { board._cycles = cycles; }
    static void SetDebugCoordinate(Board& board, bool debugCoordinate) {
        board._debugCoordinate = debugCoordinate;
    }
};

template <>
struct engine::SceneFields<BoardTile> {
    static void SetSpriteRenderer(BoardTile& tile, engine::SpriteRenderer* renderer) {
        tile._spRenderer = renderer;
    }
};

template <>
struct engine::SceneFields<Piece> {
    static void SetSpriteRenderers(Piece& piece, std::array<engine::SpriteRenderer*, 2> renderers) {
        piece.spRenderers = renderers;
    }
};

template <>
struct engine::SceneFields<GameBoard> {
    static void SetPieceTemplate(GameBoard& board, engine::Template<Piece> pieceTemplate) {
        board.pieceTemplate = std::move(pieceTemplate);
    }
    static void SetSuccessClip(GameBoard& board, std::shared_ptr<engine::AudioClip> clip) {
        board._successClip = std::move(clip);
    }
    static void SetClickClip(GameBoard& board, std::shared_ptr<engine::AudioClip> clip) {
        board._clickClip = std::move(clip);
    }
    static void SetTapClip(GameBoard& board, std::shared_ptr<engine::AudioClip> clip) {
        board._tapClip = std::move(clip);
    }
};
