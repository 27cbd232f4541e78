// engine/ui/event_system.h: the user interface's share of the input. Each
// frame, after the input is taken, it finds the control under the pointer:
// a press marks it, and a release on the same control clicks it. It answers
// whether the pointer is over a control, so presses on buttons and panels
// never reach the board. Controls are hit in draw order: canvases by sorting
// order, then depth first through the tree; the last drawn is on top.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

class Graphic;
class SceneObject;

class EventSystem {
public:
    // The frame's pointer work, then the typing and the keys that press
    // controls; the runtime's input step calls it.
    static void Process();

    // Forgets the control the pointer went down on, so its release clicks
    // nothing: a list that the press began to drag takes it over.
    static void CancelPress();

    static bool IsPointerOverGameObject(int pointerId = -1);
    // Every hit control at a screen point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // The object that would take a click at the point (the nearest object at
    // or above the topmost hit that has a click handler), or null.
    static SceneObject* ClickTargetAt(Vector2 screenPoint);
    // Clicks the object as a release over it would: every enabled click
    // handler on it runs. The keyboard presses controls through it, so it
    // also counts as a press (Pressed is raised first).
    static void Click(SceneObject& target);
    // Raised when a button that can be pressed is pressed: a finger or the
    // pointer going down on it, or a key pressing it. The game answers with
    // its press sound.
    static Event<SceneObject&>& Pressed();
    // Every drawn control in draw order (the draw list uses the same order).
    static std::vector<Graphic*> GraphicsInDrawOrder();
};

} // namespace engine
