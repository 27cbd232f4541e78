#include "engine/script/finger_reach.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/script/script_runner.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float ScreenHeight() {
    return static_cast<float>(Screen::height());
}

std::string ScreenSize() {
    return fmt::format("{} x {}", Screen::width(), Screen::height());
}

} // namespace

bool IsOnScreen(Vector2 p) {
    // A pixel column or row past the last one is off the screen.
    return p.x >= 0.f && p.y >= 0.f && p.x < static_cast<float>(Screen::width()) &&
           p.y < ScreenHeight();
}

void RequireOnScreen(Vector2 p, const std::string& what) {
    if (!IsOnScreen(p))
        throw ScriptError(
            fmt::format("{} is off screen (the screen is {} pixels)", what, ScreenSize()));
}

void RequireUncovered(Vector2 p, const SceneObject* control, const std::string& what) {
    // Layouts place their children when the frame's input is handled; place
    // them now so the look-up sees what the press will meet.
    LayoutGroup::ArrangeAll();
    const auto hits = EventSystem::RaycastAll({p.x, ScreenHeight() - p.y});
    // Nothing there stops a finger: it lands on what the point shows.
    if (hits.empty()) return;
    const SceneObject& top = hits.front()->sceneObject();
    if (control && (top.IsWithin(*control) || control->IsWithin(top))) return;
    throw ScriptError(fmt::format("{} is covered by '{}'", what, top.Path()));
}

Vector2 PressPointOf(const RectTransform& control, const std::string& what) {
    LayoutGroup::ArrangeAll();
    const Rect r = control.screenRect(); // from the bottom left
    const float left = std::max(r.x, 0.f);
    const float right = std::min(r.x + r.width, static_cast<float>(Screen::width()));
    const float bottom = std::max(r.y, 0.f);
    const float top = std::min(r.y + r.height, ScreenHeight());
    if (left >= right || bottom >= top)
        throw ScriptError(fmt::format("{} is off screen (it spans x {:g}..{:g}, y {:g}..{:g} "
                                      "from the top left; the screen is {} pixels)",
                                      what, r.x, r.x + r.width, ScreenHeight() - r.y - r.height,
                                      ScreenHeight() - r.y, ScreenSize()));
    const Vector2 centre{(left + right) * 0.5f, ScreenHeight() - (bottom + top) * 0.5f};
    RequireUncovered(centre, &control.sceneObject(), what);
    return centre;
}

} // namespace engine
