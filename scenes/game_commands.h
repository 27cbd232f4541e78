// scenes/game_commands.h: the runner's commands for the game's screens:
//   press PATH   taps the centre of the UI control at that scene path (for
//                example "UI/GamePlayPanel/BottomBar/Hint") through the same
//                pointer path as `tap`, so a control under a covering panel
//                does not get it; like `tap`, the press lands on the next
//                frame and the release on the one after
#pragma once

#include <string>

namespace engine {
class Runtime;
class SceneObject;
} // namespace engine

namespace scenes {

void RegisterGameCommands();

// The active object at a scene path ("Root/Child/..."), or null.
engine::SceneObject* FindByPath(engine::Runtime& runtime, const std::string& path);

} // namespace scenes
