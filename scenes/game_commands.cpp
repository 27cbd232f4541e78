/*
 * Turns a scene path given in a script into a tap: the path is resolved to an active object, its
 * RectTransform gives the press point, and the runner taps there. A path that finds nothing, or an
 * object without a RectTransform, ends in a ScriptError.
 */
#include "scenes/game_commands.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/script/finger_reach.h"
#include "engine/script/script_runner.h"
#include "engine/ui/rect_transform.h"
#include "scenes/board_commands.h"

namespace scenes {

engine::SceneObject* FindByPath(engine::Runtime& runtime, const std::string& path) {
    // Splits at the first slash: "UI/Card/Title" gives root "UI" and leaves "Card/Title" to find
    // below it. Without a slash, the root itself is the result.
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (const auto& root : runtime.roots()) {
        if (root->name() != rootName || !root->activeSelf()) continue;
        engine::SceneObject* found =
            slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
        // A match under an inactive parent does not end the search, as a later root may share the
        // name.
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

namespace {

void Press(engine::ScriptRunner& runner, const engine::ScriptRunner::Args& args) {
    engine::SceneObject* object = FindByPath(runner.runtime(), args[0]);
    if (!object) throw engine::ScriptError(fmt::format("no active object at '{}'", args[0]));
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) throw engine::ScriptError(fmt::format("'{}' is not a UI control", args[0]));
    // As a finger would: off screen or under another control, it is refused.
    const engine::Vector2 at = engine::PressPointOf(*rect, fmt::format("'{}'", args[0]));
    runner.Tap(at.x, at.y);
}

} // namespace

void RegisterGameCommands() {
    engine::ScriptRunner::RegisterCommand("press", "press PATH", 1, Press);
    RegisterBoardCommands();
}

} // namespace scenes
