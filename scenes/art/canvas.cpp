/*
 * Holds the canvas's storage and divides the premultiplied texels back to straight alpha, for one
 * texel or a whole texture.
 */
#include "scenes/art/canvas.h"

namespace Art {

Canvas::Canvas(int width, int height)
    : _width(width), _height(height),
      _texels(static_cast<std::size_t>(width) * height, Color::Clear()) {}

// The caller keeps x and y inside the canvas, as nothing here checks them. A stored (0.25, 0, 0,
// 0.5) reads back as (0.5, 0, 0, 0.5).
Color Canvas::At(int x, int y) const {
    Color c = _texels[static_cast<std::size_t>(y) * _width + x];
    if (c.a <= 0.f) return Color::Clear();
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

std::shared_ptr<engine::Texture> Canvas::ToTexture(Color matte) const {
    auto texture = engine::Texture::Create(_width, _height);
    std::span<engine::Rgba32> out = texture->Pixels();
    const engine::Rgba32 clear = engine::ToRgba32({matte.r, matte.g, matte.b, 0.f});
    for (std::size_t i = 0; i < _texels.size(); ++i) {
        const Color& c = _texels[i];
        engine::Rgba32 t =
            c.a > 0.f ? engine::ToRgba32({c.r / c.a, c.g / c.a, c.b / c.a, c.a}) : clear;
        // A faint but positive alpha can still round to 0 in the conversion, so the test is
        // repeated on the result; otherwise that texel would keep its own colour instead of the
        // matte's.
        out[i] = t.a == 0 ? clear : t;
    }
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->SetFilter(engine::TextureFilter::Linear);
    texture->Apply();
    return texture;
}

} // namespace Art
