// scenes/editor_scene.h: the level editor's scenes. "EditorStart" holds the
// single-instance managers and opens "Editor", the workspace: the editor
// board on the upper part of the portrait canvas, the level number field with
// its load, save and play buttons above it, and below it the warning line, the
// tab strip (Design, Hint, Play) and the panel of the open tab. The play
// scene's way back to the editor is built here too, for the play scene's
// builder to add.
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

// The play-test return (LevelEditor::PlayTestReturn) as a root object of the
// play scene. With a canvas it also gets a small "Back to editor" button in
// the canvas' top left corner, shown only during a play test; without one
// the Escape key alone leads back.
engine::SceneObject& BuildPlayTestReturn(engine::SceneObject* canvas = nullptr);

} // namespace scenes
