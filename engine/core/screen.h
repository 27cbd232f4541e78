// engine/core/screen.h: the size of the screen in pixels, as the backend (or
// the runner's --size) reports it, and which way it is held. A change of size
// (a window resized, a phone turned) is announced at once, inside SetSize, so
// whatever lays itself out by the screen is current before the frame reads it.
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

// A screen wider than tall is held sideways; a square one counts as upright.
enum class Orientation { Portrait, Landscape };

class Screen {
public:
    static int width();
    static int height();
    static Vector2 size();
    static Orientation orientation();
    static Orientation OrientationOf(Vector2 size);
    static void SetSize(int width, int height);
    // Raised by SetSize when the size is another than before.
    static Event<>& SizeChanged();
};

} // namespace engine
