#include "scenes/main_scene.h"

#include <algorithm>
#include <cmath>

#include "board/game_board.h"
#include "board/hint_glow.h"
#include "board/input_manager.h"
#include "board/scene_fields.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "levels/level_manager.h"
#include "levels/player.h"
#include "levels/scene_fields.h"
#include "scenes/art/board_art.h"
#include "scenes/art/library.h"
#include "scenes/board_templates.h"
#include "scenes/main/screens.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/game_play_panel.h"
#include "screens/level_complete_panel.h"
#include "screens/levels_panel.h"
#include "screens/panels.h"
#include "screens/scene_fields.h"
#include "screens/ui_manager.h"
#include "support/constants.h"
#include "support/fitting_scene_fields.h"
#include "support/gradient_sprite_renderer.h"
#include "support/sprite_render_resizer.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace kit;
namespace N = Art::SpriteNames;

// ---- the world --------------------------------------------------------------

// Half the board's extent in world units: columns of cells stand √3·h apart
// and a cell's corners reach 2h/√3 beyond its centre; the centre column
// holds 2·cycles − 1 cells of height 2h.
Vector2 BoardHalfExtents() {
    const float h = kMainCenterHeight;
    const float columns = static_cast<float>(kMainCycles - 1);
    return {columns * std::sqrt(3.f) * h + 2.f * h / std::sqrt(3.f), (2.f * kMainCycles - 1.f) * h};
}

engine::Camera& BuildCamera() {
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    const float aspect = width / height;
    // The game's world width fits the portrait screen's width; on a wide
    // screen the height decides, leaving room for the header and the tools.
    const float size =
        std::max(Constants::WORLD_SIZE * 0.5f / aspect, BoardHalfExtents().y * 1.75f);
    auto& object = SceneObject::Create("Main Camera");
    // The header above the board is taller than the tool bar below it, so
    // the board sits a little below the middle of the screen.
    object.transform().SetLocalPosition({0.f, size * 0.05f, -10.f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(size);
    camera.SetBackgroundColor(Palette::BackgroundMiddle);

    // The backdrop: the palette's gradient, stretched to cover the view.
    auto& background = SceneObject::Create("Background");
    background.transform().SetLocalPosition({0.f, size * 0.05f, 5.f});
    background.AddComponent<engine::SpriteRenderer>().SetSortingOrder(-100);
    engine::SceneFields<GradientSpriteRenderer>::SetGradient(
        background.AddComponent<GradientSpriteRenderer>(), Palette::BackgroundGradient());
    engine::SceneFields<SpriteRenderReSizer>::SetWorldRelSize(
        background.AddComponent<SpriteRenderReSizer>(), {2.05f * size * aspect, 2.05f * size});
    return camera;
}

GameBoard& BuildBoard() {
    auto& object = SceneObject::Create("GameBoard");
    auto& board = object.AddComponent<GameBoard>();
    engine::SceneFields<Board>::SetBoardTileTemplate(board, BoardTileTemplate(kMainCenterHeight));
    engine::SceneFields<Board>::SetCycles(board, kMainCycles);
    engine::SceneFields<Board>::SetCenterHeight(board, kMainCenterHeight);
    engine::SceneFields<GameBoard>::SetPieceTemplate(board, PieceTemplate(kMainCenterHeight));
    engine::SceneFields<GameBoard>::SetClickClip(board, engine::ClipSynth::Click());
    engine::SceneFields<GameBoard>::SetSuccessClip(board, engine::ClipSynth::Success());
    return board;
}

// ---- the hint mark -----------------------------------------------------------

engine::SpriteRenderer& GlowLayer(SceneObject& parent, const char* name, std::string_view sprite,
                                  Vector2 size, int sortingOrder, engine::Color color) {
    auto& object = SceneObject::Create(name, &parent);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Sprite(sprite));
    renderer.SetSize(size);
    renderer.SetSortingOrder(sortingOrder);
    renderer.SetColor(color);
    renderer.SetEnabled(false);
    return renderer;
}

void BuildHintGlow(GameBoard& board) {
    auto& object = SceneObject::Create("HintGlow");
    auto& glow = object.AddComponent<HintGlow>();
    glow.board = &board;
    glow.litColor = Palette::TileHighlight;
    const float h = kMainCenterHeight;
    glow.lit = &GlowLayer(object, "Lit", N::HexTile,
                          {Art::kTileWidth / Art::kBoardPixelsPerUnit * h,
                           Art::kTileHeight / Art::kBoardPixelsPerUnit * h},
                          kTileSortingOrder, Palette::TileHighlight);
    // Around the piece's disc (its radius is kPieceFill of h), above the
    // raised hint piece.
    const float ring = 2.f * h * Art::kPieceFill * 1.45f;
    glow.ring = &GlowLayer(object, "Ring", N::Ring, {ring, ring}, kPieceSortingOrder + 2,
                           Palette::TextPrimary);
}

} // namespace

void BuildMainScene() {
    BuildCamera();
    GameBoard& board = BuildBoard();
    BuildHintGlow(board);
    BuildKeyboardCursor(board, kMainCenterHeight);
    SceneObject::Create("InputManager").AddComponent<InputManager>();
    auto& player = SceneObject::Create("Player").AddComponent<Game::Player>();

    // Where the header ends: a little above the board's top edge.
    auto& levelPanelBottom = SceneObject::Create("LevelPanelBottom");
    levelPanelBottom.transform().SetLocalPosition(
        {0.f, BoardHalfExtents().y + 0.6f * kMainCenterHeight, 0.f});

    auto& ui = CanvasRoot("UI", 0);
    auto& uiManager = ui.AddComponent<Game::UIManager>();
    using namespace main_scene;
    Game::GamePlayPanel& play = BuildPlayPanel(ui, levelPanelBottom);
    // During an editor play test: Escape, or this button, goes back to the editor.
    BuildPlayTestReturn(&ui);
    TutorialPanel& tutorial = BuildTutorial(ui);
    Game::LevelCompletePanel& levelComplete = BuildLevelComplete(ui);
    BuildGameOver(ui);
    LevelsPanel& levels = BuildLevelsPanel(ui);
    BuildPlayMore(ui, play);
    BuildStartProblemNotice(ui);
    engine::SceneFields<Game::UIManager>::Wire(uiManager, &levelComplete, &play, &levels,
                                               &tutorial);

    // Last: its creation loads the first level, which the UI hears.
    auto& manager = SceneObject::Create("LevelManager").AddComponent<Game::LevelManager>();
    engine::SceneFields<Game::LevelManager>::Wire(manager, &player, &board);
}

} // namespace scenes
