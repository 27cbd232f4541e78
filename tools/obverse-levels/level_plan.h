// tools/obverse-levels/level_plan.h: the authored plan of the game's levels:
// for each level, in order, its shape (a hex mask, see hex_mask.h) and the
// number of touches its shortest solution must have. The generator turns the
// plan into the level book.
#pragma once

#include <span>

struct PlannedLevel {
    const char* name;
    int touches;
    const char* mask;
};

// The board the game's levels are played on: the centre and cycles 1 to 4.
inline constexpr int PLAN_CYCLES = 5;

std::span<const PlannedLevel> LevelPlan();
