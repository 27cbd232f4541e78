// editor/tab.h: Tab, the three tabs of the editor workspace. Each gives a
// click on the board one meaning: a design edit, setting the selected move,
// or a recorded touch.
#pragma once

#include <cstdint>

enum class Tab : std::int32_t {
    Design = 0,
    Hint = 1,
    Play = 2,
};

// "Design", "Hint", "Play".
const char* ToString(Tab tab);
