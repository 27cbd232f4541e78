#include "engine/core/screen.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
int g_width = kDefaultWidth;
int g_height = kDefaultHeight;
ResetHook reset([] {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
});
} // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
void Screen::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
}

} // namespace engine
