#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

FocusNavigation*& CurrentNavigation() {
    static FocusNavigation* current = nullptr;
    return current;
}

struct Control {
    SceneObject* object;
    Rect rect;
};

Rect RectOf(SceneObject& object, const Graphic& fallback) {
    if (auto* rect = object.GetComponent<RectTransform>()) return rect->screenRect();
    if (auto* rect = fallback.sceneObject().GetComponent<RectTransform>())
        return rect->screenRect();
    return {};
}

Vector2 Centre(const Rect& r) {
    return {r.x + r.width / 2.f, r.y + r.height / 2.f};
}

// Top row first, then left to right; two controls share a row when their
// centres lie within half the lower one's height of each other.
bool ReadsBefore(const Control& a, const Control& b) {
    const Vector2 ca = Centre(a.rect), cb = Centre(b.rect);
    const float row = std::min(a.rect.height, b.rect.height) / 2.f;
    if (std::abs(ca.y - cb.y) >= row) return ca.y > cb.y;
    return ca.x < cb.x;
}

// Something else lies over the middle of `control` (a panel that opened
// over it); its own parts, and the backing it stands on, do not count.
bool Covered(SceneObject& control) {
    auto* rect = control.GetComponent<RectTransform>();
    if (!rect) return false;
    const std::vector<Graphic*> hits = EventSystem::RaycastAll(Centre(rect->screenRect()));
    if (hits.empty()) return false;
    SceneObject& top = hits.front()->sceneObject();
    return !top.IsWithin(control) && !control.IsWithin(top);
}

// The pressable now: shown, not covered, and interactable if a button.
bool Pressable(SceneObject& control) {
    if (!control.activeInHierarchy() || Covered(control)) return false;
    auto* button = control.GetComponent<Button>();
    return !button || button->interactable();
}

// The list whose entries `control` stands among, if any.
FocusScrollArea* ScrollAreaOf(const SceneObject* control) {
    if (!control) return nullptr;
    for (FocusScrollArea* area : Runtime::Current().FindObjectsOfType<FocusScrollArea>())
        if (SceneObject* content = area->FocusContent(); content && control->IsWithin(*content))
            return area;
    return nullptr;
}

// The control a press could reach that lies nearest `control`; of two as
// near, the one after it in reading order.
SceneObject* NearestTo(SceneObject& control) {
    auto* own = control.GetComponent<RectTransform>();
    if (!own) return nullptr;
    const Control from{&control, own->screenRect()};
    SceneObject* best = nullptr;
    float bestDistance = 0.f;
    bool bestAfter = false;
    for (SceneObject* other : FocusNavigation::ReachableControls()) {
        const Control c{other, other->GetComponent<RectTransform>()->screenRect()};
        const Vector2 d = Centre(c.rect) - Centre(from.rect);
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        const bool after = ReadsBefore(from, c);
        const bool tie = best && std::abs(distance - bestDistance) < 2.f;
        if (!best || (tie ? after && !bestAfter : distance < bestDistance)) {
            best = other;
            bestDistance = distance;
            bestAfter = after;
        }
    }
    return best;
}

// The default control of what lies on top (one that Return presses), or
// else the first in reading order.
SceneObject* FirstOnTop() {
    const std::vector<SceneObject*> controls = FocusNavigation::ReachableControls();
    for (SceneObject* control : controls)
        if (auto* shortcut = control->GetComponent<KeyShortcut>())
            for (const KeyChord& chord : shortcut->keys)
                if (chord.key == Key::Return) return control;
    return controls.empty() ? nullptr : controls.front();
}

// `control` stands in an open menu, something Escape closes.
bool InOpenMenu(const SceneObject* control) {
    if (!control) return false;
    for (BackHandler* menu : Runtime::Current().FindObjectsOfType<BackHandler>())
        if (menu->CanGoBack() && control->IsWithin(menu->BackLayer())) return true;
    return false;
}

bool ArrowsTakenElsewhere() {
    for (ArrowKeysTaker* taker : Runtime::Current().FindObjectsOfType<ArrowKeysTaker>())
        if (taker->TakesArrows()) return true;
    return false;
}

bool PointerUsed(Vector2& last) {
    const Vector2 pointer = Input::mousePosition();
    const bool moved = pointer.x != last.x || pointer.y != last.y;
    last = pointer;
    return moved || Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) ||
           Input::touchCount() > 0;
}

} // namespace

std::vector<SceneObject*> FocusNavigation::ReachableControls() {
    LayoutGroup::ArrangeAll();
    const float screenArea =
        static_cast<float>(Screen::width()) * static_cast<float>(Screen::height());
    std::vector<Control> controls;
    for (Graphic* graphic : EventSystem::GraphicsInDrawOrder()) {
        if (!graphic->raycastTarget() || !graphic->isActiveAndEnabled()) continue;
        auto* own = graphic->sceneObject().GetComponent<RectTransform>();
        if (!own) continue;
        SceneObject* target = EventSystem::ClickTargetAt(Centre(own->screenRect()));
        // Only a control whose own middle a press would reach: one that is
        // covered, or a part of a control that another one overlaps, is not.
        if (!target || !graphic->sceneObject().IsWithin(*target)) continue;
        if (std::any_of(controls.begin(), controls.end(),
                        [&](const Control& c) { return c.object == target; }))
            continue;
        if (auto* button = target->GetComponent<Button>(); button && !button->interactable())
            continue;
        const Rect rect = RectOf(*target, *graphic);
        // The dim behind a panel closes it when pressed, but it is the
        // panel's background, not a control to walk through: Escape does its job.
        if (rect.width * rect.height >= screenArea / 2.f) continue;
        controls.push_back({target, rect});
    }
    // While a field's keypad shows, the ring walks the field and its keys.
    if (InputField* field = InputField::Focused(); field && field->KeypadShown())
        std::erase_if(controls, [&](const Control& c) { return !field->KeepsFocusOn(c.object); });
    std::stable_sort(controls.begin(), controls.end(), ReadsBefore);
    std::vector<SceneObject*> objects;
    for (const Control& c : controls)
        objects.push_back(c.object);
    return objects;
}

FocusNavigation* FocusNavigation::Current() {
    return CurrentNavigation();
}

void FocusNavigation::OnEnable() {
    CurrentNavigation() = this;
    _lastPointer = Input::mousePosition();
}

void FocusNavigation::OnDisable() {
    if (CurrentNavigation() == this) CurrentNavigation() = nullptr;
    if (ring) ring->sceneObject().SetActive(false);
}

void FocusNavigation::Move(int step) {
    std::vector<SceneObject*> controls = ReachableControls();
    if (controls.empty()) {
        _focused.Reset();
        return;
    }
    const int n = static_cast<int>(controls.size());
    auto at = std::find(controls.begin(), controls.end(), _focused.Get());
    if (at == controls.end()) {
        _focused = controls[step > 0 ? 0 : static_cast<size_t>(n - 1)];
        return;
    }
    const int from = static_cast<int>(at - controls.begin());
    SceneObject* next = controls[static_cast<size_t>(((from + step) % n + n) % n)];
    // Leaving a list whose window hides more entries that way: the list
    // brings the next row into view and the ring goes on to its first entry
    // (or, going back, its last).
    FocusScrollArea* area = ScrollAreaOf(_focused.Get());
    const bool wraps = step > 0 ? from + 1 >= n : from == 0;
    if (area && (wraps || ScrollAreaOf(next) != area) && area->ScrollForFocus(step)) {
        controls = ReachableControls();
        at = std::find(controls.begin(), controls.end(), _focused.Get());
        if (at != controls.end()) {
            const auto i = static_cast<std::ptrdiff_t>(at - controls.begin()) + step;
            if (i >= 0 && i < static_cast<std::ptrdiff_t>(controls.size()) &&
                ScrollAreaOf(controls[static_cast<size_t>(i)]) == area) {
                _focused = controls[static_cast<size_t>(i)];
                return;
            }
        }
        std::vector<SceneObject*> entries;
        for (SceneObject* c : controls)
            if (ScrollAreaOf(c) == area) entries.push_back(c);
        if (!entries.empty()) {
            _focused = step > 0 ? entries.front() : entries.back();
            return;
        }
    }
    _focused = next;
}

void FocusNavigation::MoveToward(Vector2 direction) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::vector<SceneObject*> controls = ReachableControls();
        SceneObject* focused = _focused.Get();
        if (std::find(controls.begin(), controls.end(), focused) == controls.end()) {
            Move(+1);
            return;
        }
        const Rect from = focused->GetComponent<RectTransform>()->screenRect();
        const Vector2 centre = Centre(from);
        const bool across = direction.x != 0.f;
        SceneObject* best = nullptr;
        float bestScore = 0.f;
        for (SceneObject* control : controls) {
            if (control == focused) continue;
            const Rect r = control->GetComponent<RectTransform>()->screenRect();
            const Vector2 c = Centre(r);
            const float along = (c.x - centre.x) * direction.x + (c.y - centre.y) * direction.y;
            if (along < 1.f) continue;
            // How far off the line the control lies: nothing when it shares
            // the focused one's row (or column), so a grid is walked cell by cell.
            const float lo = across ? std::max(r.y, from.y) : std::max(r.x, from.x);
            const float hi = across ? std::min(r.y + r.height, from.y + from.height)
                                    : std::min(r.x + r.width, from.x + from.width);
            const float off = hi > lo ? 0.f : std::abs(across ? c.y - centre.y : c.x - centre.x);
            const float score = along + 2.f * off;
            if (!best || score < bestScore) {
                best = control;
                bestScore = score;
            }
        }
        // Leaving a list that hides more rows that way: one more row first.
        FocusScrollArea* area = ScrollAreaOf(focused);
        const bool leaves = !best || ScrollAreaOf(best) != area;
        if (attempt == 0 && area && leaves && !across &&
            area->ScrollForFocus(direction.y < 0.f ? +1 : -1))
            continue;
        if (best) _focused = best;
        return;
    }
}

void FocusNavigation::ForgetUncovered() {
    // The player went on from a closed panel to the screen under it.
    if (SceneObject* covered = _covered.Get(); covered && Pressable(*covered)) _covered.Reset();
}

void FocusNavigation::Update() {
    if (PointerUsed(_lastPointer)) Clear();
}

void FocusNavigation::ProcessKeys() {
    InputField* field = InputField::Focused();
    const bool keypad = field && field->KeypadShown();
    if (!Input::AnyKeyDown() || (field && !keypad)) return;
    struct Arrow {
        Key key;
        Vector2 direction;
    };
    constexpr Arrow kArrows[] = {
        {Key::Up, {0.f, 1.f}},
        {Key::Down, {0.f, -1.f}},
        {Key::Left, {-1.f, 0.f}},
        {Key::Right, {1.f, 0.f}},
    };
    for (const Arrow& arrow : kArrows) {
        if (!Input::GetKeyDown(arrow.key, KeyModifiers::None)) continue;
        // The board's cursor takes the arrows while its board is in reach;
        // elsewhere (a panel over the board, a screen of controls), and in
        // an open menu, they walk the controls.
        if (!keypad && !InOpenMenu(_focused.Get()) && ArrowsTakenElsewhere()) {
            Clear();
            return;
        }
        _opening = 0;
        MoveToward(arrow.direction);
        ForgetUncovered();
        Input::UseKey(arrow.key);
        return;
    }
    if (Input::GetKeyDown(Key::Tab, KeyModifiers::None)) {
        _opening = 0;
        Move(+1);
        ForgetUncovered();
        return;
    }
    if (Input::GetKeyDown(Key::Tab, KeyModifiers::Shift)) {
        _opening = 0;
        Move(-1);
        ForgetUncovered();
        return;
    }
    SceneObject* focused = _focused.Get();
    if (!focused) return;
    if (Input::GetKeyDown(Key::Return, KeyModifiers::None) ||
        Input::GetKeyDown(Key::Space, KeyModifiers::None)) {
        const std::vector<SceneObject*> controls = ReachableControls();
        if (std::find(controls.begin(), controls.end(), focused) == controls.end()) {
            _focused.Reset();
            return;
        }
        Input::UseKey(Key::Return);
        Input::UseKey(Key::Space);
        // A panel may open over it in a frame or two.
        _opening = 10;
        EventSystem::Click(*focused);
    }
}

void FocusNavigation::LateUpdate() {
    SceneObject* focused = _focused.Get();
    // A control gone, or covered by a panel, gives the focus up: the next
    // Tab starts on what is on top. The covered one takes it back once the
    // panel has gone, as a closed dialog hands the focus back to its opener.
    if (focused && !focused->activeInHierarchy()) {
        _focused.Reset();
        focused = nullptr;
    } else if (auto* button = focused ? focused->GetComponent<Button>() : nullptr;
               button && !button->interactable()) {
        // A control that went off (the last page's arrow, Redo with nothing
        // left to redo) gives the ring to the nearest one that can be pressed.
        _focused = NearestTo(*focused);
        focused = _focused.Get();
    } else if (focused && Covered(*focused)) {
        _covered = focused;
        _focused.Reset();
        focused = nullptr;
        if (_opening > 0) _opening = -1;
    } else if (_opening > 0) {
        --_opening;
    }
    if (SceneObject* covered = _covered.Get(); covered && !focused && Pressable(*covered)) {
        _focused = covered;
        focused = covered;
        _covered.Reset();
    }
    // What the key opened, once its controls are in reach, takes the ring.
    if (_opening < 0 && !focused) {
        if (SceneObject* in = FirstOnTop()) {
            _focused = in;
            focused = in;
            _opening = 0;
        }
    }
    if (!ring) return;
    auto* rect = focused ? focused->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = ring->canvas();
    ring->sceneObject().SetActive(rect && canvas);
    if (!rect || !canvas) return;
    // The ring's rectangle stands a little outside the control, in the ring
    // canvas' units, so that a ring drawn inside it clears the control.
    // Beside an edge of the screen it draws in closer, so that all of it
    // stays on the screen, but never over the control itself.
    const float scale = canvas->scaleFactor();
    const Rect r = rect->screenRect();
    const Rect screen = canvas->rect();
    const float margin = 16.f, edge = 8.f;
    const auto low = [&](float control) {
        return std::max(control - margin, std::min(control, edge));
    };
    const auto high = [&](float control, float extent) {
        return std::min(control + margin, std::max(control, extent - edge));
    };
    const float left = low(r.x / scale), bottom = low(r.y / scale);
    const float right = high((r.x + r.width) / scale, screen.width);
    const float top = high((r.y + r.height) / scale, screen.height);
    ring->anchorMin = ring->anchorMax = ring->pivot = {0.f, 0.f};
    ring->anchoredPosition = {left, bottom};
    ring->sizeDelta = {right - left, top - bottom};
}

void FocusNavigation::Dump(nlohmann::json& entry) const {
    SceneObject* focused = _focused.Get();
    entry["focus"] = focused ? nlohmann::json(focused->Path()) : nlohmann::json();
}

} // namespace engine
