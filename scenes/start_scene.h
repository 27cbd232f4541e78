// scenes/start_scene.h: "Start", the scene the game starts in: the single
// instances that live for the whole run (the game manager, the resource
// manager, the shared panels with the loading cover on a canvas of their own
// above every scene's, the sound switch and the screenshot service) and a
// loader that opens "Main" behind the loading cover on its first frame.
#pragma once

namespace scenes {

// The shared panels draw above every scene's own canvases.
inline constexpr int kSharedCanvasOrder = 100;

// `sceneName` is the scene its loader opens: "Main" for the game, "Editor"
// for the level editor's start scene.
void BuildStartScene(const char* sceneName = "Main");

} // namespace scenes
