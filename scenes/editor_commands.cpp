/*
 * Lets runner scripts enter text by handing the command's single argument to the input queue.
 */
#include "scenes/editor_commands.h"

#include "engine/input/input.h"
#include "engine/script/script_runner.h"

namespace scenes {

void RegisterEditorCommands() {
    engine::ScriptRunner::RegisterCommand(
        "type", "type TEXT", 1, [](engine::ScriptRunner&, const engine::ScriptRunner::Args& args) {
            // Reading args[0] unchecked relies on the argument count of 1 registered above.
            engine::Input::QueueText(args[0]);
        });
}

} // namespace scenes
