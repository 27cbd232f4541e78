// support/sprite_render_resizer.h: SpriteRenderReSizer, which scales its
// object so that the sprite of the renderer on it covers _worldRelSize world
// units (width, height), whatever the sprite's own size. It fits at creation
// and again whenever the renderer is given another sprite, or another size
// to cover (a backdrop that follows the screen's shape).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

class SpriteRenderReSizer : public engine::Component {
public:
    // Covers `worldRelSize` from now on, fitted at once.
    void Resize(engine::Vector2 worldRelSize);

protected:
    void Awake() override;
    void Update() override;

private:
    // Sets the local scale; nothing while the renderer has no sprite. An
    // axis along which the sprite has no size keeps its scale.
    void Fit();

    engine::Vector2 _worldRelSize;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::shared_ptr<engine::Sprite> _lastSprite;

    template <class>
    friend struct engine::SceneFields;
};
