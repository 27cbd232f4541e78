// support/gradient_sprite_renderer.h: GradientSpriteRenderer, which gives the
// sprite renderer on its object a sprite painted from a colour gradient,
// position 0 at the sprite's bottom and 1 at its top (a background that
// shades from one colour to another). Each rebuild makes a new texture.
#pragma once

#include "engine/core/component.h"
#include "engine/render/gradient.h"

class GradientSpriteRenderer : public engine::Component {
public:
    const engine::Gradient& Gradient() const { return _gradient; }
    // Stores the gradient and rebuilds the sprite.
    void SetGradient(engine::Gradient gradient);

protected:
    void Awake() override { Rebuild(); }

private:
    void Rebuild();

    engine::Gradient _gradient;
    engine::Vector2 _pivot{0.5f, 0.5f};

    template <class>
    friend struct engine::SceneFields;
};
