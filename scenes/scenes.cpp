/*
 * Gathers the separate scene registrations behind one call: board, then game, then editor.
 */
#include "scenes/scenes.h"

#include "scenes/board_test_scene.h"
#include "scenes/editor_scenes.h"
#include "scenes/game_scenes.h"

namespace scenes {

void RegisterAll() {
    RegisterBoardScenes();
    RegisterGameScenes();
    RegisterEditorScenes();
}

} // namespace scenes
