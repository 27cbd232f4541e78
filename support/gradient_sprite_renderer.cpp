/*
 * Paints the gradient into a texture, wraps that in a sprite and hands it to the renderer, at
 * creation and after each new gradient.
 */
#include "support/gradient_sprite_renderer.h"

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "support/utils.h"

namespace {
constexpr float kPixelsPerUnit = 100.f;
} // namespace

void GradientSpriteRenderer::SetGradient(engine::Gradient gradient) {
    _gradient = std::move(gradient);
    Rebuild();
}

void GradientSpriteRenderer::Rebuild() {
    auto texture = MyGame::Utils::CreateTexture(_gradient);
    engine::Rect whole{0.f, 0.f, static_cast<float>(texture->Width()),
                       static_cast<float>(texture->Height())};
    // The texture is moved away here, so its size had to be read before. Its 1 x 10 pixels make a
    // sprite of 0.01 x 0.1 units.
    auto sprite = engine::Sprite::Create(std::move(texture), whole, _pivot, kPixelsPerUnit);
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
}
