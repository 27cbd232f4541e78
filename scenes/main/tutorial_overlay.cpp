#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "engine/ui/key_shortcut.h"
#include "scenes/art/library.h"
#include "scenes/palette.h"
#include "scenes/tutorial_guide.h"
#include "scenes/ui_kit.h"
#include "screens/panels.h"

namespace scenes::main_scene {

using engine::SceneObject;
using engine::Vector2;
using namespace kit;
namespace N = Art::SpriteNames;

TutorialPanel& BuildTutorial(SceneObject& ui) {
    // Nothing here covers the board: the overlay has no backdrop, the
    // caption does not take the pointer, and the close button sits beside
    // it, clear of the board. The piece to touch is marked on the board
    // itself (HintGlow), as every hint is.
    auto& panel = HiddenPanel<TutorialPanel>("TutorialPanel", ui);
    auto& object = panel.sceneObject();
    KeepToSidewaysBand(object);

    auto& strip = Node("Strip", object, {kBottom, {0.f, 276.f}, {1000.f, 88.f}});
    AddImage(strip, N::Pill, Palette::PanelHeader, false);
    auto& caption =
        Label("Caption", strip, {kLeft, {40.f, 0.f}, {820.f, 90.f}}, TutorialGuide::kTouchCaption,
              40.f, Palette::TextPrimary, true, engine::TextAnchor::MiddleLeft);
    // Large enough for a thumb, if larger than the strip it sits on.
    auto& close = IconButton("Close", strip, {kRight, {10.f, 0.f}, {140.f, 140.f}}, N::IconClose,
                             Palette::ButtonQuiet, Palette::Icon);
    close.onClick.Subscribe(&panel, &TutorialPanel::Exit);
    // Sideways: in the side column, between the title row and the tools,
    // the caption on two lines if it needs them.
    Sideways(strip, {kTopRight, {-110.f, -482.f}, {790.f, 120.f}});
    Sideways(caption.sceneObject(), {kLeft, {30.f, 0.f}, {650.f, 110.f}});
    engine::KeyShortcut::Add(close.sceneObject(), {{engine::Key::Escape}});

    auto& guide = object.AddComponent<TutorialGuide>();
    guide.caption = &caption;
    AddPanelAnimator(panel, Motion::Fade);
    return panel;
}

} // namespace scenes::main_scene
