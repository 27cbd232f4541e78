/*
 * Scales the alpha of the graphics below a button whenever its interactable state flips.
 */
#include "screens/dim_with_button.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

void DimWithButton::Awake() {
    _button = GetComponent<engine::Button>();
}

void DimWithButton::LateUpdate() {
    if (!_button) return;
    const bool dim = !_button->interactable();
    // The factor multiplies the current alpha, so it must apply once per change: with a tint alpha
    // of 0.5, 0.8 drops to 0.4 and returns to 0.8.
    if (dim == _dimmed) return;
    _dimmed = dim;
    const float factor = dim ? _button->disabledTint.a : 1.f / _button->disabledTint.a;
    for (engine::Graphic* g : sceneObject().GetComponentsInChildren<engine::Graphic>(true)) {
        if (&g->sceneObject() == &sceneObject()) continue;
        engine::Color c = g->color();
        c.a = std::clamp(c.a * factor, 0.f, 1.f);
        g->SetColor(c);
    }
}
