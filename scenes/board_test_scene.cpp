#include "scenes/board_test_scene.h"

#include <vector>

#include "board/cells.h"
#include "board/flip_rule.h"
#include "board/game_board.h"
#include "board/input_manager.h"
#include "board/scene_fields.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_registry.h"
#include "engine/render/camera.h"
#include "scenes/board_templates.h"
#include "scenes/palette.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vector2Int;

// The board builds its tiles in its creation step, so the pieces are laid
// by a component made after it, whose creation step comes later.
class BoardTestSetup : public engine::Component {
public:
    GameBoard* board = nullptr;

protected:
    void Awake() override {
        // Every tile holds a piece; the position is the solved one scrambled
        // by two touches.
        std::vector<PieceData> pieces;
        for (BoardTile* tile : board->BoardTiles())
            pieces.push_back({tile->Coordinate(), false});
        for (Vector2Int touch : {Vector2Int{0, 0}, Vector2Int{2, 3}})
            for (CycleCoordinates::Cell c : FlipRule::FlipSet(ToCell(touch), board->Cycles()))
                pieces[static_cast<std::size_t>(CycleCoordinates::TileIndex(c))].flip ^= true;
        board->Setup(pieces);
        board->Intractable = true;
    }
};

void BuildBoardTest() {
    auto& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.transform().SetLocalPosition({0.f, 0.f, -10.f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Five cycles of h = 0.4 span about 6.5 units across: a portrait screen
    // with half a height of 6.4 shows 7.2.
    camera.SetOrthographicSize(6.4f);
    camera.SetBackgroundColor(Palette::BackgroundMiddle);

    auto& boardObject = SceneObject::Create("GameBoard");
    auto& board = boardObject.AddComponent<GameBoard>();
    engine::SceneFields<Board>::SetBoardTileTemplate(board,
                                                     BoardTileTemplate(kBoardTestCenterHeight));
    engine::SceneFields<Board>::SetCycles(board, kBoardTestCycles);
    engine::SceneFields<Board>::SetCenterHeight(board, kBoardTestCenterHeight);
    engine::SceneFields<GameBoard>::SetPieceTemplate(board, PieceTemplate(kBoardTestCenterHeight));
    engine::SceneFields<GameBoard>::SetClickClip(board, engine::ClipSynth::Click());
    engine::SceneFields<GameBoard>::SetSuccessClip(board, engine::ClipSynth::Success());

    auto& setupObject = SceneObject::Create("BoardTestSetup");
    setupObject.AddComponent<BoardTestSetup>().board = &board;

    SceneObject::Create("InputManager").AddComponent<InputManager>();
}

} // namespace

void RegisterBoardScenes() {
    if (!engine::SceneRegistry::Find(kBoardTestScene))
        engine::SceneRegistry::Register(kBoardTestScene, BuildBoardTest);
}

} // namespace scenes
