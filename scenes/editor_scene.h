// scenes/editor_scene.h: the level editor's scenes. "EditorStart" holds the
// single-instance managers and opens "Editor", the workspace: the editor
// board on the upper part of the portrait canvas, the level number field with
// its load, save and play buttons above it, and below it the warning line, the
// tab strip (Design, Hint, Play) and the panel of the open tab.
#pragma once

#include "scenes/main_scene.h"

namespace engine {
class SceneObject;
}

namespace scenes {

inline constexpr const char* kEditorScene = "Editor";
// The editor board has as many cycles as the play board, so every level of
// the book fits on it.
inline constexpr int kEditorCycles = kMainCycles;
inline constexpr float kEditorCenterHeight = 0.31f;

void BuildEditorStart();
void BuildEditor();
} // namespace scenes
