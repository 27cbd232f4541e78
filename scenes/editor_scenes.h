// scenes/editor_scenes.h: the level editor's scenes: the editor's start scene
// ("EditorStart", whose loader opens "Editor") and the workspace "Editor".
#pragma once

namespace scenes {

void RegisterEditorScenes();

} // namespace scenes
