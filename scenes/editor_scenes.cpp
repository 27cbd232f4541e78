#include "scenes/editor_scenes.h"

namespace scenes {

void RegisterEditorScenes() {}

} // namespace scenes
