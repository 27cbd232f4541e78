#include "screens/pop_in.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "support/easing.h"
#include "support/player_settings.h"

namespace {
constexpr float kPopSeconds = 0.28f;
}

void PopIn::OnEnable() {
    // With reduced motion it stands at once, in the fade of its panel.
    _time = PlayerSettings::ReducedMotion() ? kPopSeconds : 0.f;
    const float s = _time >= kPopSeconds ? 1.f : 0.3f;
    transform().SetLocalScale({s, s, 1.f});
}

void PopIn::Update() {
    if (_time >= kPopSeconds) return;
    _time += engine::Time::DeltaTime();
    // The clamp makes the last step end on the curve's end value, at scale 1.
    const float s = 0.3f + 0.7f * Easing::OutBack(std::min(1.f, _time / kPopSeconds));
    transform().SetLocalScale({s, s, 1.f});
}
