// engine/ui/key_shortcut.h: KeyShortcut, keys that press the control on its
// object, as a click on it would, but only while a pointer could press it
// too: shown, interactable and not covered by another control (so the
// Escape of a panel's Back answers only while that panel is on top). Keys
// typed into a focused text field are the field's, never a shortcut's. The
// presses are dealt out at the input step (engine/ui/control_keys.h).
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/input.h"

namespace engine {

class KeyShortcut : public Component {
public:
    std::vector<KeyChord> keys;

    // Adds a shortcut to the control on `object`.
    static KeyShortcut& Add(SceneObject& object, std::initializer_list<KeyChord> keys);
};

} // namespace engine
