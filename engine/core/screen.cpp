/*
 * Holds the screen size in file-wide variables shared by the static accessors, and raises an event
 * when it changes.
 */
#include "engine/core/screen.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
int g_width = kDefaultWidth;
int g_height = kDefaultHeight;
Event<> g_sizeChanged;
// Also drops the listeners, so none from one runtime is called in the next.
ResetHook reset([] {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
    g_sizeChanged.Clear();
});
} // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
Vector2 Screen::size() {
    return {static_cast<float>(g_width), static_cast<float>(g_height)};
}
Orientation Screen::orientation() {
    return OrientationOf(size());
}
Orientation Screen::OrientationOf(Vector2 size) {
    return size.x > size.y ? Orientation::Landscape : Orientation::Portrait;
}
// Both values are stored before the event is raised, so listeners already read the new size; an
// unchanged size raises nothing.
void Screen::SetSize(int width, int height) {
    if (width == g_width && height == g_height) return;
    g_width = width;
    g_height = height;
    g_sizeChanged.Raise();
}
Event<>& Screen::SizeChanged() {
    return g_sizeChanged;
}

} // namespace engine
