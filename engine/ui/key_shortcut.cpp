#include "engine/ui/key_shortcut.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/input_field.h"

namespace engine {

KeyShortcut& KeyShortcut::Add(SceneObject& object, std::initializer_list<KeyChord> keys) {
    auto& shortcut = object.AddComponent<KeyShortcut>();
    shortcut.keys = keys;
    return shortcut;
}

void KeyShortcut::Update() {
    if (!Input::AnyKeyDown() || InputField::Focused()) return;
    const bool pressed = std::any_of(keys.begin(), keys.end(), [](const KeyChord& chord) {
        return Input::GetKeyDown(chord.key, chord.modifiers);
    });
    if (!pressed) return;
    const std::vector<SceneObject*> reachable = FocusNavigation::ReachableControls();
    if (std::find(reachable.begin(), reachable.end(), &sceneObject()) == reachable.end()) return;
    EventSystem::Click(sceneObject());
}

} // namespace engine
