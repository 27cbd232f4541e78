/*
 * Attaches a shortcut to a scene object by adding the component and storing its chords.
 */
#include "engine/ui/key_shortcut.h"

#include "engine/core/scene_object.h"

namespace engine {

KeyShortcut& KeyShortcut::Add(SceneObject& object, std::initializer_list<KeyChord> keys) {
    auto& shortcut = object.AddComponent<KeyShortcut>();
    shortcut.keys = keys;
    return shortcut;
}

} // namespace engine
