/*
 * Adds the two editor scene builders to the engine's scene registry under their names, then
 * registers the editor's own commands.
 */
#include "scenes/editor_scenes.h"

#include "engine/core/scene_registry.h"
#include "scenes/editor_commands.h"
#include "scenes/editor_scene.h"
#include "scenes/scenes.h"

namespace scenes {

void RegisterEditorScenes() {
    engine::SceneRegistry::Register(kEditorStartScene, BuildEditorStart);
    engine::SceneRegistry::Register(kEditorScene, BuildEditor);
    RegisterEditorCommands();
}

} // namespace scenes
