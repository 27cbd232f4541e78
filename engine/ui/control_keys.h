// engine/ui/control_keys.h: ControlKeys, where the frame's key presses go
// before any component hears them, at the input step as the pointer's clicks
// do: the focus ring's keys first (Tab, and Return or Space on the focused
// control), then the shortcuts (engine/ui/key_shortcut.h) and whatever Escape
// closes (engine/ui/back_handler.h). A key that presses something is spent
// (Input::UseKey), and of several that could take one press, the one drawn
// on top does: one Escape closes the level select, not also the menu under
// it, nor the scene (a play test's way back reads the Escape no panel took).
// A backend asks whether an Escape would close something now, so that a
// platform's own Back (a browser's, a phone's back gesture) closes the same
// panel and leaves the app only when nothing is open.
#pragma once

namespace engine {

class ControlKeys {
public:
    // The frame's keys; the event system calls it after the pointer's work.
    static void Process();
    // Whether an Escape pressed now would be taken by a shortcut or close
    // something: a panel, a card or a question lies open on top.
    static bool EscapeWouldClose();
};

} // namespace engine
