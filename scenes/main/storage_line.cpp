// scenes/main/storage_line.cpp: the line across the top edge of the play
// screen that says the player's progress is not being kept (StorageNotice),
// above the header in either orientation.
#include "scenes/main/screens.h"

#include "engine/core/scene_object.h"
#include "scenes/main_scene.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"
#include "screens/scene_fields.h"
#include "screens/storage_notice.h"

namespace scenes::main_scene {

using engine::SceneObject;
using namespace kit;

void BuildStorageNotice(SceneObject& ui) {
    auto& holder = Stretched("StorageNotice", ui);
    KeepToSidewaysBand(holder);
    auto& text =
        Label("Line", holder, {kTop, {0.f, -2.f}, {1040.f, 40.f}}, "", 30.f, Palette::Star, true);
    // Sideways the column of controls reaches the top: the line keeps above
    // the board, left of it.
    Sideways(text.sceneObject(),
             {kTopLeft, {30.f, -2.f}, {1920.f - kMainSidePanelWidth - 60.f, 40.f}});
    text.sceneObject().SetActive(false);
    engine::SceneFields<StorageNotice>::Wire(holder.AddComponent<StorageNotice>(),
                                             &text.sceneObject(), &text);
}

} // namespace scenes::main_scene
