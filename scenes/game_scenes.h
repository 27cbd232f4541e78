// scenes/game_scenes.h: the game's scenes: the start scene ("Start") with the
// single-instance components and the loader of "Main", and the play scene
// "Main" with its board, level manager and screens; and the runner commands
// that aim at them.
#pragma once

namespace scenes {

void RegisterGameScenes();

} // namespace scenes
