// tools/obverse-levels/generator.h: makes the level book from the level plan:
// each shape is scrambled by a seeded set of touches from a uniform position,
// and the solver's shortest solution becomes the level's moves.
#pragma once

#include "levels/levels.h"
#include "tools/obverse-levels/level_plan.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

struct GeneratorOptions {
    std::uint64_t seed = 1;
    int cycles = PLAN_CYCLES;
    // Scrambles tried per level before giving up.
    int attempts = 5000;
    // Whether the chapters after the plan's levels are made from their
    // recipes (chapter_recipes.h) too.
    bool chapters = true;
};

// The book of the plan, levels numbered from 1 in plan order, then the
// chapters of the recipes. Every level's start differs from every other's,
// is not uniform, and its stored moves are a shortest solution of exactly
// the planned length; no two levels stand on one shape, turned or mirrored. Throws
// std::runtime_error naming the level when its shape cannot be drawn, does
// not fit the board, or no scramble reaches the planned length.
// `progress`, when set, gets one line per level made.
Levels GenerateBook(std::span<const PlannedLevel> plan, const GeneratorOptions& options,
                    const std::function<void(const std::string&)>& progress = {});
