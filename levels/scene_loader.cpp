/*
 * Loads the scene named in _sceneName, which must be set before Start runs.
 */
#include "levels/scene_loader.h"

#include "levels/game_manager.h"

namespace MyGame {

void SceneLoader::Start() {
    GameManager::LoadScene(_sceneName, true, 1.f);
}

} // namespace MyGame
