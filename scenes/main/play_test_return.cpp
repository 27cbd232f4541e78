/*
 * Creates a parentless object carrying the play-test return component and, when given a canvas, a
 * button on that canvas whose press goes to the component.
 */
#include "engine/text/catalogue.h"
#include "scenes/main/screens.h"

#include "editor/play_test_return.h"
#include "editor/scene_fields.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "scenes/main_scene.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes::main_scene {

using engine::SceneObject;
using namespace kit;

SceneObject& BuildPlayTestReturn(SceneObject* canvas) {
    auto& object = SceneObject::Create("PlayTestReturn");
    auto& component = object.AddComponent<LevelEditor::PlayTestReturn>();
    // The component sits on its own root object, not on the button, so it exists even when
    // `canvas` is null.
    if (canvas) {
        engine::Button& button = CaptionButton(
            "BackToEditorButton", *canvas, {kTop, {0.f, -24.f}, {340.f, 140.f}},
            engine::Tr("play_test.back"), 32.f, Palette::ButtonQuiet, Palette::TextPrimary);
        button.onClick.Subscribe(&component, &LevelEditor::PlayTestReturn::OnClickBackToEditor);
        // Sideways: in the side column's top row, beside the "more" button
        // (its right edge 220 units in from the band's).
        Sideways(button.sceneObject(),
                 {kTop, {kMainSidewaysBandWidth / 2.f - 220.f - 170.f, -40.f}, {340.f, 140.f}});
        // The component is handed the button's object only here, so with a null canvas it has to
        // work without one.
        engine::SceneFields<LevelEditor::PlayTestReturn>::SetBackButton(component,
                                                                        &button.sceneObject());
    }
    return object;
}

} // namespace scenes::main_scene
