// scenes/scenes.h: registers every scene of the game and the runner's game
// commands. The app and the tests call it once before the first runtime.
#pragma once

namespace scenes {

// The scene the game starts in, and the one the editor starts in.
inline constexpr const char* kStartScene = "Start";
inline constexpr const char* kEditorStartScene = "EditorStart";

void RegisterAll();

} // namespace scenes
