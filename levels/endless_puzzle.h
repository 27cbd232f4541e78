// levels/endless_puzzle.h: EndlessPuzzle, the levels of endless play: a run
// of generated levels at one difficulty, each with a proven shortest
// solution, made when it is needed (well under a frame's budget).
//
// Level i of a run with seed s is drawn from a LevelSolver::SplitMix started
// at s * 2^20 + i, so a run replays exactly from its seed.
#pragma once

#include "levels/level.h"
#include "levels/level_generator.h"

#include <cstdint>
#include <optional>
#include <string_view>

enum class EndlessDifficulty { Easy, Medium, Hard };

namespace EndlessPuzzle {

// By the length of the shortest solution: easy 3 to 5 touches on 12 to 37
// pieces, medium 6 to 8 on 19 to 61, hard 9 to 12 on 31 to 61.
GeneratorBand BandOf(EndlessDifficulty difficulty);

// "easy", "medium", "hard".
std::string_view NameOf(EndlessDifficulty difficulty);
std::optional<EndlessDifficulty> Parse(std::string_view name);

// Level `index` (from 0) of the run `seed`, numbered index + 1.
Level Make(EndlessDifficulty difficulty, std::uint64_t seed, int index);

} // namespace EndlessPuzzle
