#include "levels/scene_loader.h"

#include "levels/game_manager.h"

namespace MyGame {

// The first scene of a run comes up with nothing to wait for (the book
// and the art are ready before the first frame), so it takes no cover: the
// first frame drawn is already the game's.
void SceneLoader::Start() {
    GameManager::LoadScene(_sceneName, false, 1.f);
}

} // namespace MyGame
