// scenes/main/how_to_play.cpp: the "How to play" card and the round "?"
// button in the play screen's header that opens it. The card draws one touch
// with the board's own art: a small cluster of seven tiles before the touch,
// its top piece ringed, and after it, that piece and its neighbours turned.
#include "engine/text/catalogue.h"
#include "scenes/main/screens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/cycle_coordinates.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_shortcut.h"
#include "scenes/art/board_art.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/game_play_panel.h"
#include "screens/how_to_play_panel.h"
#include "screens/reveal_with_height.h"
#include "screens/scene_fields.h"
#include "screens/sideways_column.h"

namespace scenes::main_scene {

using engine::SceneObject;
using engine::Vector2;
using namespace kit;
namespace N = Art::SpriteNames;
namespace CC = CycleCoordinates;

namespace {

// Half a tile's height in the picture, in canvas units: as the board's
// centre height is to its tiles.
constexpr float kPictureCell = 44.f;
constexpr CC::Cell kTouched{1, 0}; // the top tile of the cluster

Vector2 ArtSizeOf(int width, int height) {
    return {static_cast<float>(width) / Art::kBoardPixelsPerUnit * kPictureCell,
            static_cast<float>(height) / Art::kBoardPixelsPerUnit * kPictureCell};
}

// The cluster (the centre and its ring) at `place`: the touched piece ringed
// before the touch, or the pieces the touch turned showing their other side
// after it. Which pieces turn comes from the game's own rule.
SceneObject& TouchPicture(const char* name, SceneObject& parent, const Place& place, bool after) {
    auto& cluster = Node(name, parent, place);
    std::vector<CC::Cell> cells{{0, 0}};
    for (int i = 0; i < 6; ++i)
        cells.push_back({1, i});
    std::vector<CC::Cell> turned = CC::Neighbours(kTouched, 2);
    turned.push_back(kTouched);
    for (const CC::Cell& cell : cells) {
        const CC::Point p = CC::Position(cell, kPictureCell);
        const Vector2 at{static_cast<float>(p.x), static_cast<float>(p.y)};
        const std::string tileName = "Tile" + std::to_string(cell.x) + std::to_string(cell.y);
        AddImage(Node(tileName.c_str(), cluster,
                      {kCentre, at, ArtSizeOf(Art::kTileWidth, Art::kTileHeight)}),
                 N::HexTile, Palette::Tile, false);
        const bool flipped = after && std::find(turned.begin(), turned.end(), cell) != turned.end();
        const std::string pieceName = "Piece" + std::to_string(cell.x) + std::to_string(cell.y);
        AddImage(Node(pieceName.c_str(), cluster,
                      {kCentre, at, ArtSizeOf(Art::kPieceSize, Art::kPieceSize)}),
                 flipped ? N::PieceBack : N::PieceFront, engine::Color::White(), false);
        if (!after && cell == kTouched) {
            const float ring = 2.f * kPictureCell * Art::kPieceFill * 1.45f;
            AddImage(Node("Touch", cluster, {kCentre, at, {ring, ring}}), N::Ring,
                     Palette::TextPrimary, false);
        }
    }
    return cluster;
}

} // namespace

Game::HowToPlayPanel& BuildHowToPlay(SceneObject& ui, Game::GamePlayPanel& play) {
    auto& panel = HiddenPanel<Game::HowToPlayPanel>("HowToPlayPanel", ui);
    auto& card = DimmedCard(panel.sceneObject(), {960.f, 1000.f}, 60.f);
    Label("Title", card, {kTop, {0.f, -60.f}, {700.f, 120.f}},
          engine::Tr(Game::HowToPlayPanel::kTitle), 84.f, Palette::TextPrimary, true);
    auto& close = IconButton("Close", card, {kTopRight, {-30.f, -30.f}, {140.f, 140.f}},
                             N::IconClose, Palette::ButtonQuiet, Palette::Icon);
    close.onClick.Subscribe(&panel, &Game::HowToPlayPanel::OnClickClose);
    engine::KeyShortcut::Add(close.sceneObject(), {{engine::Key::Escape}});

    // One touch: before, an arrow, after.
    auto& picture = Node("Picture", card, {kTop, {0.f, -200.f}, {860.f, 300.f}});
    constexpr float kClusterX = 250.f;
    TouchPicture("Before", picture, {kCentre, {-kClusterX, 0.f}, {300.f, 300.f}}, false);
    AddImage(Node("Arrow", picture, {kCentre, {0.f, 0.f}, {96.f, 96.f}}), N::IconNext,
             Palette::TextSecondary, false);
    TouchPicture("After", picture, {kCentre, {kClusterX, 0.f}, {300.f, 300.f}}, true);
    Label("BeforeCaption", card, {kTop, {-kClusterX, -510.f}, {320.f, 56.f}},
          engine::Tr("how_to_play.before"), 36.f, Palette::TextSecondary, true);
    Label("AfterCaption", card, {kTop, {kClusterX, -510.f}, {320.f, 56.f}},
          engine::Tr("how_to_play.after"), 36.f, Palette::TextSecondary, true);

    Label("Rule", card, {kTop, {0.f, -580.f}, {840.f, 190.f}},
          engine::Tr(Game::HowToPlayPanel::kRule), 46.f, Palette::TextPrimary, false);
    auto& ok = CaptionButton("GotIt", card, {kBottom, {0.f, 50.f}, {480.f, 150.f}},
                             engine::Tr("how_to_play.got_it"), 60.f, Palette::ButtonAccent,
                             Palette::TextOnAccent);
    ok.onClick.Subscribe(&panel, &Game::HowToPlayPanel::OnClickClose);
    AddPanelAnimator(panel, Motion::Pop, &card);

    // The way in: a round "?" in the header, just left of the "more" button.
    if (engine::Button* open = HeaderIconButton(play, "HowToPlay", N::IconHelp, 196.f))
        open->onClick.Subscribe(&panel, &Game::HowToPlayPanel::OnClickOpen);
    return panel;
}

} // namespace scenes::main_scene
