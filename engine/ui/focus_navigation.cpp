#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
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
    const std::vector<SceneObject*> controls = ReachableControls();
    if (controls.empty()) {
        _focused.Reset();
        return;
    }
    const int n = static_cast<int>(controls.size());
    auto at = std::find(controls.begin(), controls.end(), _focused.Get());
    int index = 0;
    if (at == controls.end())
        index = step > 0 ? 0 : n - 1;
    else
        index = ((static_cast<int>(at - controls.begin()) + step) % n + n) % n;
    _focused = controls[static_cast<size_t>(index)];
}

void FocusNavigation::Update() {
    if (PointerUsed(_lastPointer)) _focused.Reset();
}

void FocusNavigation::ProcessKeys() {
    if (!Input::AnyKeyDown() || InputField::Focused()) return;
    for (Key arrow : {Key::Up, Key::Down, Key::Left, Key::Right})
        if (Input::GetKeyDown(arrow)) _focused.Reset();
    if (Input::GetKeyDown(Key::Tab, KeyModifiers::None)) {
        Move(+1);
        return;
    }
    if (Input::GetKeyDown(Key::Tab, KeyModifiers::Shift)) {
        Move(-1);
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
        EventSystem::Click(*focused);
    }
}

void FocusNavigation::LateUpdate() {
    SceneObject* focused = _focused.Get();
    // A control gone, or covered by a panel, gives the focus up: the next
    // Tab starts on what is on top.
    if (focused && (!focused->activeInHierarchy() || Covered(*focused))) {
        _focused.Reset();
        focused = nullptr;
    }
    if (!ring) return;
    auto* rect = focused ? focused->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = ring->canvas();
    ring->sceneObject().SetActive(rect && canvas);
    if (!rect || !canvas) return;
    // The ring's rectangle stands a little outside the control, in the ring
    // canvas' units, so that a ring drawn inside it clears the control.
    const float scale = canvas->scaleFactor();
    const Rect r = rect->screenRect();
    const float margin = 16.f;
    ring->anchorMin = ring->anchorMax = ring->pivot = {0.f, 0.f};
    ring->anchoredPosition = {r.x / scale - margin, r.y / scale - margin};
    ring->sizeDelta = {r.width / scale + 2.f * margin, r.height / scale + 2.f * margin};
}

void FocusNavigation::Dump(nlohmann::json& entry) const {
    SceneObject* focused = _focused.Get();
    entry["focus"] = focused ? nlohmann::json(focused->Path()) : nlohmann::json();
}

} // namespace engine
