#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/control_keys.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

Ref<SceneObject> g_pressed;
Ref<SceneObject> g_hovered;
Event<SceneObject&> g_pressedEvent;
ResetHook reset([] {
    g_pressed.Reset();
    g_hovered.Reset();
    g_pressedEvent.Clear();
});

// Adds an object's graphics before its children's, so a child lands later in the list and counts
// as drawn over its parent. An inactive object drops its whole subtree.
void Collect(const SceneObject& o, std::vector<Graphic*>& out) {
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled()) out.push_back(g);
    for (const auto& child : o.children())
        Collect(*child, out);
}

bool BlocksRaycasts(const Graphic& g) {
    if (!g.raycastTarget()) return false;
    // One enclosing CanvasGroup that does not block raycasts lets the pointer through, whatever
    // groups nearer the graphic say.
    for (const SceneObject* o = &g.sceneObject(); o; o = o->parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->blocksRaycasts())
            return false;
    return true;
}

bool HasClickHandler(const SceneObject& o) {
    for (const auto& c : o.components())
        if (ComponentCast<IPointerClickHandler>(c.get()) && c->enabled()) return true;
    return false;
}

void SetPressedLook(SceneObject* o, bool pressed) {
    if (!o) return;
    if (auto* b = o->GetComponent<Button>()) b->SetPressed(pressed);
}

void SetHoveredLook(SceneObject* o, bool hovered) {
    if (!o) return;
    if (auto* b = o->GetComponent<Button>()) b->SetHovered(hovered);
}

// The control under a resting mouse shows it; a finger, a held button or
// a mouse gone from the screen shows none.
void TrackHover() {
    SceneObject* now = nullptr;
    if (Input::Hovering() && !Input::GetMouseButton(0)) {
        LayoutGroup::ArrangeAll();
        now = EventSystem::ClickTargetAt(Input::mousePosition());
    }
    if (now == g_hovered.Get()) return;
    SetHoveredLook(g_hovered.Get(), false);
    g_hovered = now;
    SetHoveredLook(now, true);
}

// A press is heard only from a button that would do something.
void AnnouncePress(SceneObject& target) {
    auto* button = target.GetComponent<Button>();
    if (!button || !button->interactable() || !button->isActiveAndEnabled()) return;
    g_pressedEvent.Raise(target);
}

// The nearest object at or above the topmost hit that has a click handler.
SceneObject* ClickTargetOf(const std::vector<Graphic*>& hits) {
    if (hits.empty()) return nullptr;
    for (SceneObject* o = &hits.front()->sceneObject(); o; o = o->parent())
        if (HasClickHandler(*o)) return o;
    return nullptr;
}

void RunClickHandlers(SceneObject& target) {
    if (!target.activeInHierarchy()) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target.components())
        if (ComponentCast<IPointerClickHandler>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (h && h->isActiveAndEnabled())
            Runtime::Guarded(
                "click", [&h] { ComponentCast<IPointerClickHandler>(h.Get())->OnPointerClick(); });
}

} // namespace

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() {
    std::vector<Canvas*> canvases;
    for (Canvas* c : Runtime::Current().FindObjectsOfType<Canvas>())
        if (c->enabled()) {
            // A canvas inside another canvas draws with its outer one.
            SceneObject* p = c->sceneObject().parent();
            bool nested = false;
            for (; p; p = p->parent())
                if (p->GetComponent<Canvas>()) nested = true;
            if (!nested) canvases.push_back(c);
        }
    // Stable, so canvases of equal sorting order keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    std::vector<Graphic*> out;
    for (Canvas* c : canvases)
        Collect(c->sceneObject(), out);
    return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) {
    std::vector<Graphic*> hits;
    for (Graphic* g : GraphicsInDrawOrder()) {
        if (!BlocksRaycasts(*g)) continue;
        auto* rt = g->GetComponent<RectTransform>();
        if (rt && rt->screenRect().Contains(p)) hits.push_back(g);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void EventSystem::Click(SceneObject& target) {
    if (!target.activeInHierarchy()) return;
    AnnouncePress(target);
    RunClickHandlers(target);
}

Event<SceneObject&>& EventSystem::Pressed() {
    return g_pressedEvent;
}

SceneObject* EventSystem::ClickTargetAt(Vector2 p) {
    return ClickTargetOf(RaycastAll(p));
}

void EventSystem::CancelPress() {
    SetPressedLook(g_pressed.Get(), false);
    g_pressed.Reset();
}

bool EventSystem::IsPointerOverGameObject(int) {
    LayoutGroup::ArrangeAll();
    return !RaycastAll(Input::mousePosition()).empty();
}

void EventSystem::Process() {
    // Nothing to look up in a frame without a press or a release.
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0)) LayoutGroup::ArrangeAll();
    Vector2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        const std::vector<Graphic*> hits = RaycastAll(p);
        // Anything drawn for the interface under the press takes it, a
        // button or the panel behind it: the board under it hears nothing.
        if (!hits.empty()) Input::SetPressOnControl();
        SceneObject* target = ClickTargetOf(hits);
        // A press anywhere but on the focused field (or its keypad, gaps
        // between the keys included) ends its editing.
        if (InputField* focused = InputField::Focused())
            if (!focused->KeepsFocusOn(hits.empty() ? nullptr : &hits.front()->sceneObject()))
                focused->Unfocus();
        SetPressedLook(g_pressed.Get(), false);
        g_pressed = target;
        SetPressedLook(target, true);
        if (target) AnnouncePress(*target);
    }
    if (Input::GetMouseButtonUp(0)) {
        SceneObject* pressed = g_pressed.Get();
        SetPressedLook(pressed, false);
        g_pressed.Reset();
        if (pressed && pressed == ClickTargetAt(p)) RunClickHandlers(*pressed);
    }
    TrackHover();
    InputField::ProcessTyping();
    ControlKeys::Process();
}

} // namespace engine
