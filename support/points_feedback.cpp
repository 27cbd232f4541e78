/*
 * Schedules its object's removal at creation and writes the points into the label.
 */
#include "support/points_feedback.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"

void PointsFeedback::Awake() {
    engine::Destroy(sceneObject(), _lifeTime);
}

void PointsFeedback::SetValue(int value) {
    if (engine::Text* label = _text.Get())
        label->SetText(value > 0 ? fmt::format("+{}", value) : fmt::format("-{}", value));
    // Kept even when there is no label to show it.
    _value = value;
}
