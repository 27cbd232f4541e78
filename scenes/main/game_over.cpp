/*
 * Builds the game-over screen as a panel with one dimmed card that holds the texts, a progress bar
 * and a restart button. The children are created first and then handed to the panel and the bar by
 * pointer through `SceneFields`, so both work on these exact objects.
 */
#include "engine/text/catalogue.h"
#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/game_over_panel.h"
#include "screens/scene_fields.h"
#include "screens/time_out_progress_bar.h"

namespace scenes::main_scene {

using engine::SceneObject;
using engine::Vector2;
using namespace kit;
namespace N = Art::SpriteNames;

Game::GameOverPanel& BuildGameOver(SceneObject& ui) {
    auto& panel = HiddenPanel<Game::GameOverPanel>("GameOverPanel", ui);
    auto& card = DimmedCard(panel.sceneObject(), {900.f, 900.f}, 60.f);
    Label("Title", card, {kTop, {0.f, -80.f}, {800.f, 120.f}}, engine::Tr("game_over.title"), 92.f,
          Palette::TextPrimary, true);
    auto& score = Label("Score", card, {kTop, {0.f, -230.f}, {800.f, 160.f}}, "0", 140.f,
                        Palette::Star, true);
    // The 0 fills the score slot of the translated text; the panel receives this label below, as
    // it does the score label.
    auto& best =
        Label("Best", card, {kTop, {0.f, -380.f}, {800.f, 80.f}},
              engine::Tr("game_over.best", {{"score", 0}}), 52.f, Palette::TextSecondary, true);

    auto& barObject = Node("ContinueBar", card, {kCentre, {0.f, -90.f}, {700.f, 56.f}});
    AddImage(barObject, N::Pill, Palette::PanelHeader, false);
    // With 6 units off each side, the 700 by 56 bar leaves a fill of 688 by 44.
    auto& fillObject = Stretched("Fill", barObject, 6.f, 6.f, 6.f, 6.f);
    auto& fill = AddImage(fillObject, N::White, Palette::ProgressBar, false);
    // A horizontal fill shows progress by drawing part of the image's width, so the rect itself
    // keeps its size.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto& bar = barObject.AddComponent<TimeOutProgressBar>();
    engine::SceneFields<TimeOutProgressBar>::Wire(bar, &fill, 5.f);
    barObject.SetActive(false);

    auto& restart = CaptionButton("Restart", card, {kBottom, {0.f, 70.f}, {520.f, 170.f}},
                                  engine::Tr("game_over.restart"), 64.f, Palette::ButtonAccent,
                                  Palette::TextOnAccent);
    restart.onClick.Subscribe(&panel, &Game::GameOverPanel::OnClickRestart);
    // Like the bar, the button starts inactive, so neither shows until something activates it.
    restart.sceneObject().SetActive(false);

    engine::SceneFields<Game::GameOverPanel>::Wire(panel, &bar, &restart, &score, &best);
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

} // namespace scenes::main_scene
