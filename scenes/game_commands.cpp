#include "scenes/game_commands.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/testing/script_runner.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "scenes/board_commands.h"

namespace scenes {

engine::SceneObject* FindByPath(engine::Runtime& runtime, const std::string& path) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (const auto& root : runtime.roots()) {
        if (root->name() != rootName || !root->activeSelf()) continue;
        engine::SceneObject* found =
            slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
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
    // Layouts place their children when the frame's input is handled; place
    // them now so the centre is where the press will be looked up.
    engine::LayoutGroup::ArrangeAll();
    const engine::Rect r = rect->screenRect();
    // The rectangle counts pixels from the bottom, the runner from the top.
    runner.Tap(r.x + r.width * 0.5f,
               static_cast<float>(engine::Screen::height()) - (r.y + r.height * 0.5f));
}

} // namespace

void RegisterGameCommands() {
    engine::ScriptRunner::RegisterCommand("press", "press PATH", 1, Press);
    RegisterBoardCommands();
}

} // namespace scenes
