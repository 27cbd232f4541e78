/*
 * Registers the start and play scenes, then the runner commands.
 */
#include "scenes/game_scenes.h"

#include "engine/core/scene_registry.h"
#include "scenes/game_commands.h"
#include "scenes/main_scene.h"
#include "scenes/scenes.h"
#include "scenes/start_scene.h"

namespace scenes {

void RegisterGameScenes() {
    // The lambda supplies the scene name, leaving a builder that takes no arguments.
    engine::SceneRegistry::Register(kStartScene, [] { BuildStartScene(kMainScene); });
    engine::SceneRegistry::Register(kMainScene, BuildMainScene);
    RegisterGameCommands();
}

} // namespace scenes
