/*
 * Restarts a short scale animation on each enabling.
 */
#include "screens/pop_in.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "support/easing.h"

namespace {
constexpr float kPopSeconds = 0.28f;
}

void PopIn::OnEnable() {
    _time = 0.f;
    // Shrunk at once, so the object does not appear at full size first.
    transform().SetLocalScale({0.3f, 0.3f, 1.f});
}

void PopIn::Update() {
    if (_time >= kPopSeconds) return;
    _time += engine::Time::DeltaTime();
    // The clamp makes the last step end on the curve's end value, at scale 1.
    const float s = 0.3f + 0.7f * Easing::OutBack(std::min(1.f, _time / kPopSeconds));
    transform().SetLocalScale({s, s, 1.f});
}
