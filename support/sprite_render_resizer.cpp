/*
 * Derives the local scale from the sprite's bounds at creation, on Resize, and when Update finds a
 * different sprite from the last one seen.
 */
#include "support/sprite_render_resizer.h"

void SpriteRenderReSizer::Awake() {
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    _lastSprite = _spriteRenderer ? _spriteRenderer->sprite() : nullptr;
    Fit();
}

void SpriteRenderReSizer::Update() {
    if (!_spriteRenderer) return;
    const std::shared_ptr<engine::Sprite>& current = _spriteRenderer->sprite();
    if (current == _lastSprite) return;
    Fit();
    _lastSprite = current;
}

void SpriteRenderReSizer::Resize(engine::Vector2 worldRelSize) {
    // Stored before fitting, so a call made before Awake has found the renderer still counts:
    // Awake then fits to this size.
    _worldRelSize = worldRelSize;
    Fit();
}

void SpriteRenderReSizer::Fit() {
    if (!_spriteRenderer || !_spriteRenderer->sprite()) return;
    engine::Vector2 extents = _spriteRenderer->sprite()->Bounds().extents;
    engine::Vector3 scale = transform().localScale();
    // Extents are half sizes: a sprite with extent 2 that must cover 7 units gets 7 / 4 = 1.75.
    if (extents.x > 0.f) scale.x = _worldRelSize.x / (2.f * extents.x);
    if (extents.y > 0.f) scale.y = _worldRelSize.y / (2.f * extents.y);
    scale.z = 1.f;
    transform().SetLocalScale(scale);
}
