#include "scenes/main/screens.h"

#include <array>
#include <string>

#include "engine/core/scene_object.h"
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
    auto& card = DimmedCard(panel.sceneObject(), {900.f, 860.f}, 60.f);
    Label("Heading", card, {kTop, {0.f, -64.f}, {800.f, 80.f}}, "Well done!", 52.f,
          Palette::TextSecondary, true);
    auto& title = Label("Title", card, {kTop, {0.f, -150.f}, {800.f, 140.f}}, "Level", 104.f,
                        Palette::TextPrimary, true);

    auto& row = Node("Stars", card, {kCentre, {0.f, -20.f}, {760.f, 280.f}});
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

    auto& restart = IconButton("Restart", card, {kBottomLeft, {70.f, 64.f}, {170.f, 170.f}},
                               N::IconRestart, Palette::ButtonQuiet, Palette::Icon);
    restart.onClick.Subscribe(&panel, &Game::LevelCompletePanel::OnClickRestart);
    auto& next = CaptionButton("Next", card, {kBottomRight, {-70.f, 64.f}, {540.f, 170.f}}, "Next",
                               64.f, Palette::ButtonAccent, Palette::TextOnAccent);

    engine::SceneFields<Game::LevelCompletePanel>::Wire(panel, &title, stars, &next);
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

} // namespace scenes::main_scene
