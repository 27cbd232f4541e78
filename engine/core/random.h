// engine/core/random.h: the engine's random source: a uniform float in [0, 1]
// and integers in a half-open range. Seedable, so runs and tests repeat.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // The seed the sequence was last started from (InitState, or the fixed
    // seed a run starts with), so a run can name what replays it.
    static std::uint32_t StartSeed();
    static float Value();               // [0, 1]
    static int Range(int min, int max); // [min, max); min when the range is empty
    static float Range(float min, float max);
};

} // namespace engine
