#include "scenes/scenes.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_registry.h"
#include "scenes/editor_scenes.h"
#include "scenes/game_scenes.h"

namespace scenes {

void RegisterAll() {
    RegisterGameScenes();
    RegisterEditorScenes();
}

} // namespace scenes
