#include "engine/text/catalogue.h"
#include "scenes/main/screens.h"

#include <array>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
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
    auto& card = DimmedCard(panel.sceneObject(), {900.f, 1080.f}, 0.f, Vector2{900.f, 960.f});
    // A tap on the card, away from its buttons, holds the countdown.
    auto& hold = card.AddComponent<engine::Button>();
    hold.pressedTint = hold.normalTint;
    hold.onClick.Subscribe(&panel, &Game::LevelCompletePanel::OnClickCard);
    auto& heading = Label("Heading", card, {kTop, {0.f, -64.f}, {800.f, 80.f}},
                          engine::Tr("result.solved"), 52.f, Palette::TextSecondary, true);
    auto& title =
        Label("Title", card, {kTop, {0.f, -150.f}, {800.f, 140.f}},
              engine::Tr("play.level", {{"level", 1}}), 104.f, Palette::TextPrimary, true);
    title.SetMinFontSize(60.f);
    Sideways(heading.sceneObject(), {kTop, {0.f, -30.f}, {800.f, 70.f}});
    Sideways(title.sceneObject(), {kTop, {0.f, -96.f}, {800.f, 130.f}});

    auto& row = Node("Stars", card, {kTop, {0.f, -300.f}, {760.f, 280.f}});
    Sideways(row, {kTop, {0.f, -240.f}, {760.f, 280.f}});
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
    // Under the stars, what they measured: a followed hint (its line only
    // there when one was), the touches made beside the fewest, and what the
    // next star needs, one under the other.
    auto& lines = Node("Result", card, {kTop, {0.f, -590.f}, {840.f, 200.f}});
    Sideways(lines, {kTop, {0.f, -500.f}, {840.f, 200.f}});
    auto& list = lines.AddComponent<engine::VerticalLayoutGroup>();
    list.spacing = 4.f;
    auto& hintNote =
        Label("HintNote", lines, {kTop, {0.f, 0.f}, {840.f, 58.f}}, "", 44.f, Palette::Star, true);
    auto& moves = Label("Moves", lines, {kTop, {0.f, 0.f}, {840.f, 66.f}}, "", 50.f,
                        Palette::TextPrimary, true);
    auto& nextStar = Label("NextStar", lines, {kTop, {0.f, 0.f}, {840.f, 58.f}}, "", 42.f,
                           Palette::TextSecondary);

    auto& restart = CaptionButton("Restart", card, {kBottomLeft, {70.f, 64.f}, {300.f, 170.f}},
                                  engine::Tr("complete.retry"), 60.f, Palette::ButtonQuiet,
                                  Palette::TextPrimary);
    restart.onClick.Subscribe(&panel, &Game::LevelCompletePanel::OnClickRestart);
    auto& next = CaptionButton("Next", card, {kBottomRight, {-70.f, 64.f}, {430.f, 170.f}},
                               engine::Tr("complete.next"), 64.f, Palette::ButtonAccent,
                               Palette::TextOnAccent);

    engine::SceneFields<Game::LevelCompletePanel>::Wire(panel, &title, &moves, stars, &next);
    engine::SceneFields<Game::LevelCompletePanel>::WireResult(panel, &heading, &hintNote,
                                                              &nextStar);
    AddPanelAnimator(panel, Motion::Pop, &card);
    return panel;
}

} // namespace scenes::main_scene
