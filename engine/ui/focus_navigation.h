// engine/ui/focus_navigation.h: FocusNavigation, the keyboard's way to every
// control of a screen. Tab and Shift+Tab move a focus ring through the
// controls a pointer could press now (shown, interactable, not covered by
// another control), in reading order: top row first, left to right within a
// row. Return or Space presses the focused control as a click would. The
// ring goes away at the next use of the pointer or of the arrow keys (which
// belong to the board's cursor), and whenever its control goes or a panel
// covers it.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class RectTransform;
class SceneObject;

class FocusNavigation : public Component {
public:
    // The ring: a control on a canvas over everything, fitted round the
    // focused control each frame, hidden while nothing has focus.
    Ref<RectTransform> ring;

    // The controls a pointer could press now, in reading order.
    static std::vector<SceneObject*> ReachableControls();
    // The scene's navigation, if one is enabled.
    static FocusNavigation* Current();

    SceneObject* Focused() const { return _focused.Get(); }
    // Moves the focus one control on (+1) or back (-1), wrapping round; from
    // nothing, to the first or the last.
    void Move(int step);
    void Clear() { _focused.Reset(); }
    // Puts the focus on `control` (a menu just opened by key takes it in).
    void FocusOn(SceneObject& control) { _focused = &control; }
    // The frame's Tab, Shift+Tab, Return and Space, at the input step
    // (engine/ui/control_keys.h); a press of the focused control is spent.
    void ProcessKeys();

    void Dump(nlohmann::json& entry) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    Ref<SceneObject> _focused;
    Vector2 _lastPointer;
};

} // namespace engine
