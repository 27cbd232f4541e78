// engine/core/screen.h: the size of the screen in pixels, as the backend (or
// the runner's --size) reports it.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

} // namespace engine
