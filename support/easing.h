// support/easing.h: the easing curves of the game's motions, each taking the
// share of the motion done (0 to 1) to the share of the way covered.
#pragma once

namespace Easing {

inline float OutCubic(float t) {
    const float u = 1.f - t;
    return 1.f - u * u * u;
}

inline float InCubic(float t) {
    return t * t * t;
}

// Overshoots a little before settling, so a card lands rather than stops.
inline float OutBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1.f;
    const float u = t - 1.f;
    return 1.f + c3 * u * u * u + c1 * u * u;
}

} // namespace Easing
