// engine/ui/focus_navigation.h: FocusNavigation, the keyboard's way to every
// control of a screen. Tab and Shift+Tab move a focus ring through the
// controls a pointer could press now (shown, interactable, not covered by
// another control), in reading order: top row first, left to right within a
// row. Return or Space presses the focused control as a click would. Where
// no board's cursor takes them (a panel covers the board, or the screen has
// none), the arrow keys move the ring to the nearest control that way. The
// ring goes away at the next use of the pointer or of the arrow keys the
// board's cursor takes, and whenever its control goes or a panel covers it;
// the control a panel covered takes it back once that panel has gone. A
// panel that a press by key opens takes the ring in, on its default control
// (the one Return presses) or else its first.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class RectTransform;
class SceneObject;

// A list that shows a window onto more entries than fit, the rows outside
// it inactive: the ring asks it for the next row before leaving the list,
// so that every entry is in reach of the keys.
class FocusScrollArea {
public:
    // The object the entries stand under.
    virtual SceneObject* FocusContent() const = 0;
    // Brings one row more into view after (+1) or before (-1) those shown;
    // false when there is none.
    virtual bool ScrollForFocus(int step) = 0;

protected:
    ~FocusScrollArea() = default;
};

// Something that takes the arrow keys before the ring while it says so (the
// board's cursor, while its board is in reach).
class ArrowKeysTaker {
public:
    virtual bool TakesArrows() const = 0;

protected:
    ~ArrowKeysTaker() = default;
};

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
    // Moves the focus to the nearest control that lies in `direction` (on
    // screen, y up) from the focused one; from nothing, to the first.
    void MoveToward(Vector2 direction);
    void Clear() {
        _focused.Reset();
        _covered.Reset();
        _opening = 0;
    }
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
    void ForgetUncovered();

    Ref<SceneObject> _focused;
    // The control a panel covered while it had the focus.
    Ref<SceneObject> _covered;
    // Frames left for what a press by key opens to cover the pressed
    // control and take the ring in; -1 once it has covered it.
    int _opening = 0;
    Vector2 _lastPointer;
};

} // namespace engine
