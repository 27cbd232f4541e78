#include "scenes/main/screens.h"

#include <array>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/level_complete_panel.h"
#include "screens/pop_in.h"
#include "screens/scene_fields.h"

namespace scenes::main_scene {

using engine::SceneObject;
using engine::Vector2;
using namespace kit;
namespace N = Art::SpriteNames;

Game::LevelCompletePanel& BuildLevelComplete(SceneObject& ui) {
    auto& panel = HiddenPanel<Game::LevelCompletePanel>("LevelCompletePanel", ui);
    // Sideways a little shorter: its rows close up. In the middle of the
    // screen, as the closing pop-up that opens over it after the last level
    // is: its heading never shows above the pop-up's card.
    auto& card = DimmedCard(panel.sceneObject(), {900.f, 980.f}, 0.f, Vector2{900.f, 900.f});
    // A tap on the card, away from its buttons, holds the countdown.
    auto& hold = card.AddComponent<engine::Button>();
    hold.pressedTint = hold.normalTint;
    hold.onClick.Subscribe(&panel, &Game::LevelCompletePanel::OnClickCard);
    auto& heading = Label("Heading", card, {kTop, {0.f, -64.f}, {800.f, 80.f}}, "Well done!", 52.f,
                          Palette::TextSecondary, true);
    auto& title = Label("Title", card, {kTop, {0.f, -150.f}, {800.f, 140.f}}, "Level", 104.f,
                        Palette::TextPrimary, true);
    Sideways(heading.sceneObject(), {kTop, {0.f, -44.f}, {800.f, 80.f}});
    Sideways(title.sceneObject(), {kTop, {0.f, -124.f}, {800.f, 140.f}});

    auto& row = Node("Stars", card, {kCentre, {0.f, 0.f}, {760.f, 280.f}});
    std::array<SceneObject*, 3> stars{};
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        const float side = middle ? 250.f : 200.f;
        auto& slot = Node(("Slot" + std::to_string(i)).c_str(), row,
                          {kCentre, {(i - 1) * 240.f, middle ? 34.f : 0.f}, {side, side}});
        AddImage(slot, N::StarEmpty, engine::Color::White(), false);
        auto& star = Stretched("Star", slot);
        AddImage(star, N::StarFilled, engine::Color::White(), false);
        star.AddComponent<PopIn>();
        star.SetActive(false);
        stars[static_cast<std::size_t>(i)] = &star;
    }
    // The touches made beside the best, so the stars explain themselves.
    auto& moves = Label("Moves", card, {kBottom, {0.f, 252.f}, {800.f, 70.f}}, "", 50.f,
                        Palette::TextSecondary, true);
    Sideways(moves.sceneObject(), {kBottom, {0.f, 228.f}, {800.f, 70.f}});

    auto& restart = CaptionButton("Restart", card, {kBottomLeft, {70.f, 64.f}, {300.f, 170.f}},
                                  "Retry", 60.f, Palette::ButtonQuiet, Palette::TextPrimary);
    restart.onClick.Subscribe(&panel, &Game::LevelCompletePanel::OnClickRestart);
    auto& next = CaptionButton("Next", card, {kBottomRight, {-70.f, 64.f}, {430.f, 170.f}}, "Next",
                               64.f, Palette::ButtonAccent, Palette::TextOnAccent);

    engine::SceneFields<Game::LevelCompletePanel>::Wire(panel, &title, &moves, stars, &next);
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

} // namespace scenes::main_scene
