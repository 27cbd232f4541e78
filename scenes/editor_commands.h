// scenes/editor_commands.h: the runner's commands for the editor:
//   type TEXT   types TEXT into the focused input field on the next frame
//               (the field takes it as typed keys; `key Backspace` erases)
#pragma once

namespace scenes {

void RegisterEditorCommands();

} // namespace scenes
