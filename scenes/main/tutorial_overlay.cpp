#include "engine/text/catalogue.h"
#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "engine/ui/key_shortcut.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/opening_guide.h"
#include "screens/panels.h"
#include "screens/scene_fields.h"

namespace scenes::main_scene {

using engine::SceneObject;
using engine::Vector2;
using namespace kit;
namespace N = Art::SpriteNames;

TutorialPanel& BuildTutorial(SceneObject& ui) {
    // Nothing here covers the board: the overlay has no backdrop, the strip
    // and its sentence do not take the pointer, and the close button sits
    // at its end, clear of the pieces. The piece to touch on level 1 is
    // marked on the board itself (HintGlow), as every hint is.
    auto& panel = HiddenPanel<TutorialPanel>("TutorialPanel", ui);
    auto& object = panel.sceneObject();
    KeepToSidewaysBand(object);

    // Just above the tools, room for a sentence on two lines.
    auto& strip = Node("Strip", object, {kBottom, {0.f, 262.f}, {1000.f, 150.f}});
    AddImage(strip, N::Card, Palette::PanelHeader, false);
    // A piece at its head: the sentence is about the pieces.
    auto& badge = Node("Badge", strip, {kLeft, {28.f, 0.f}, {92.f, 92.f}});
    AddImage(badge, N::PieceFront, engine::Color::White(), false);
    auto& caption = Label("Caption", strip, {kLeft, {140.f, 0.f}, {700.f, 132.f}},
                          engine::Tr(Game::OpeningGuide::kTouchTurnsCaption), 40.f,
                          Palette::TextPrimary, true, engine::TextAnchor::MiddleLeft);
    caption.SetRaycastTarget(false);
    // Large enough for a thumb, if taller than the strip it sits on.
    auto& close = IconButton("Close", strip, {kRight, {-10.f, 0.f}, {140.f, 140.f}}, N::IconClose,
                             Palette::ButtonQuiet, Palette::Icon);
    // Sideways: across the side column, between the title row and the
    // tools, the sentence given the badge's room.
    Sideways(strip, {kTopRight, {-40.f, -462.f}, {850.f, kGuideSidewaysHeight}});
    Sideways(caption.sceneObject(), {kLeft, {36.f, 0.f}, {650.f, 150.f}});
    SidewaysOf(badge).ShowOnlyIn(badge, engine::Orientation::Portrait);
    engine::KeyShortcut::Add(close.sceneObject(), {{engine::Key::Escape}});

    // The guide itself stays on the canvas, which is always there, so it
    // hears every load while its strip comes and goes.
    auto& guide = ui.AddComponent<Game::OpeningGuide>();
    engine::SceneFields<Game::OpeningGuide>::Wire(guide, &panel, &caption);
    close.onClick.Subscribe(&guide, &Game::OpeningGuide::Close);
    AddPanelAnimator(panel, Motion::Fade);
    return panel;
}

} // namespace scenes::main_scene
