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
#include "engine/ui/canvas.h"
#include "levels/i_level.h"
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
#include "support/camera_framing.h"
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

// Half the extent in world units of the board's rings up to `cycle`:
// columns of cells stand √3·h apart and a cell's corners reach 2h/√3 beyond
// its centre; the centre column holds 2·cycle + 1 cells of height 2h.
Vector2 RingsHalfExtents(int cycle) {
    const float h = kMainCenterHeight;
    const float columns = static_cast<float>(cycle);
    return {columns * std::sqrt(3.f) * h + 2.f * h / std::sqrt(3.f), (2.f * cycle + 1.f) * h};
}

Vector2 BoardHalfExtents() {
    return RingsHalfExtents(kMainCycles - 1);
}

// Room kept around the rings a level uses, on each side: as much as the
// whole board keeps sideways, where it is tightest.
constexpr Vector2 kRingsMargin{0.5f * kMainCenterHeight, 0.375f * kMainCenterHeight};

// What the camera shows of the whole board. Upright, the game's world
// width fits the screen's width; on a squat screen the height decides,
// leaving room for the header and the tools, and the board sits a little
// below the middle (the header above it is taller than the tool bar below).
// Held sideways, the board fills the height of the area left of the side
// column, as large as the short side allows with a thin margin (its pulse
// must not touch the edge), the band's left part: its centre stays half a
// column left of the screen's. Returns also the half extents of the room the
// board has there, in world units.
CameraFraming::View WholeBoardView(Vector2 screen, Vector2& room) {
    if (engine::Screen::OrientationOf(screen) == engine::Orientation::Portrait) {
        const float aspect = screen.x / screen.y;
        const float size =
            std::max(Constants::WORLD_SIZE * 0.5f / aspect, BoardHalfExtents().y * 1.75f);
        room = {size * aspect, BoardHalfExtents().y + kRingsMargin.y};
        return {size, {0.f, size * 0.05f}};
    }
    const engine::Rect canvas = engine::Canvas::RectOn(kReference, screen);
    const Vector2 half =
        BoardHalfExtents() + Vector2{0.5f * kMainCenterHeight, 0.375f * kMainCenterHeight};
    const float band = std::min(canvas.width, kMainSidewaysBandWidth);
    const float areaWidth = std::max(1.f, band - kMainSidePanelWidth);
    const float unitsPerWorld =
        std::min(areaWidth / (2.f * half.x), canvas.height / (2.f * half.y));
    room = {areaWidth / (2.f * unitsPerWorld), canvas.height / (2.f * unitsPerWorld)};
    return {canvas.height / (2.f * unitsPerWorld),
            {kMainSidePanelWidth / (2.f * unitsPerWorld), 0.f}};
}

// What the camera shows for a level whose outermost piece stands on ring
// `cycle`: the whole board's view brought closer about the board's centre,
// so the rings in use, with a margin, fill the room the whole board has
// (its place between the header and the tools, or left of the column) and
// the board's centre stays where it is on screen. Never farther than the
// whole board's view.
CameraFraming::View MainView(Vector2 screen, int cycle) {
    Vector2 room;
    const CameraFraming::View whole = WholeBoardView(screen, room);
    if (cycle == CameraFraming::kWhole) return whole;
    const Vector2 rings =
        RingsHalfExtents(std::clamp(cycle, 0, ILevel::MAX_CYCLES - 1)) + kRingsMargin;
    // A level on a board larger than the scene's own steps back to fit the
    // same room, with smaller tiles.
    const float fit = std::min(room.x / rings.x, room.y / rings.y);
    const float zoom = cycle < kMainCycles ? std::max(1.f, fit) : std::min(1.f, fit);
    return {whole.orthographicSize / zoom, whole.centre * (1.f / zoom)};
}

CameraFraming& BuildCamera() {
    auto& object = SceneObject::Create("Main Camera");
    object.transform().SetLocalPosition({0.f, 0.f, -10.f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetBackgroundColor(Palette::BackgroundMiddle);
    auto& framing = object.AddComponent<CameraFraming>();

    // The backdrop: the palette's gradient, stretched over the view.
    auto& background = SceneObject::Create("Background");
    background.transform().SetLocalPosition({0.f, 0.f, 5.f});
    background.AddComponent<engine::SpriteRenderer>().SetSortingOrder(-100);
    engine::SceneFields<GradientSpriteRenderer>::SetGradient(
        background.AddComponent<GradientSpriteRenderer>(), Palette::BackgroundGradient());
    auto& backdrop = background.AddComponent<SpriteRenderReSizer>();
    engine::SceneFields<CameraFraming>::Wire(framing, MainView, &backdrop);
    return framing;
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
    engine::SceneFields<GameBoard>::SetTapClip(board, engine::ClipSynth::Tap());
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
    CameraFraming& framing = BuildCamera();
    GameBoard& board = BuildBoard();
    // A level on the first ring alone still shows the ring around it, so
    // its few pieces do not fill the screen and the step to the next level
    // is a small one.
    engine::SceneFields<LevelFraming>::Wire(
        SceneObject::Create("LevelFraming").AddComponent<LevelFraming>(), &framing, 2);
    BuildHintGlow(board);
    BuildKeyboardCursor(board, kMainCenterHeight);
    SceneObject::Create("InputManager").AddComponent<InputManager>();
    auto& player = SceneObject::Create("Player").AddComponent<Game::Player>();

    // Where the header ends: a little above the board's top edge.
    auto& levelPanelBottom = SceneObject::Create("LevelPanelBottom");
    levelPanelBottom.transform().SetLocalPosition(
        {0.f, BoardHalfExtents().y + 0.6f * kMainCenterHeight, 0.f});
    // The header keeps its place as the camera closes in on a small level.
    engine::SceneFields<CameraFraming>::AddMarker(framing, levelPanelBottom);

    auto& ui = CanvasRoot("UI", 0);
    // Held sideways the header is a column of its own beside the board,
    // not fitted to it.
    SidewaysOf(ui).ShowOnlyIn(levelPanelBottom, engine::Orientation::Portrait);
    auto& uiManager = ui.AddComponent<Game::UIManager>();
    using namespace main_scene;
    Game::GamePlayPanel& play = BuildPlayPanel(ui, levelPanelBottom);
    TutorialPanel& tutorial = BuildTutorial(ui);
    AddGuideToSidewaysColumn(play, tutorial);
    Game::LevelCompletePanel& levelComplete = BuildLevelComplete(ui);
    // During an editor play test: Escape, or this button, goes back to the
    // editor. It stands above the result card, so a designer who solved the
    // level goes back with one touch instead of being led on to the next.
    BuildPlayTestReturn(&ui);
    BuildGameOver(ui);
    LevelsPanel& levels = BuildLevelsPanel(ui);
    const PlayMorePanels more = BuildPlayMore(ui, play);
    BuildHowToPlay(ui, play);
    BuildStartProblemNotice(ui, more);
    BuildSettings(ui, play);
    BuildStorageNotice(ui);
    engine::SceneFields<Game::UIManager>::Wire(uiManager, &levelComplete, &play, &levels,
                                               &tutorial);

    // Last: its creation loads the first level, which the UI hears.
    auto& manager = SceneObject::Create("LevelManager").AddComponent<Game::LevelManager>();
    engine::SceneFields<Game::LevelManager>::Wire(manager, &player, &board);
}

} // namespace scenes
