/*
 * Works out how large a sprite is drawn and where, first in local units and then as a world box.
 * An explicitly set size wins over the sprite's own, and bounds() builds on LocalRect(), which
 * builds on size().
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

Vector2 SpriteRenderer::size() const {
    if (_hasSize || !_sprite) return _size;
    return _sprite->WorldSize();
}

Rect SpriteRenderer::LocalRect() const {
    Vector2 s = size();
    if (_sprite && !_hasSize) {
        SpriteBounds b = _sprite->Bounds();
        return {b.center.x - b.extents.x, b.center.y - b.extents.y, s.x, s.y};
    }
    // A drawn size is laid around the sprite's pivot.
    Vector2 pivot = _sprite ? _sprite->Pivot() : Vector2{0.5f, 0.5f};
    // Pivot (0.5, 0) with size 2 x 4 gives x from -1 to 1 and y from 0 to 4.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Bounds SpriteRenderer::bounds() const {
    Rect r = LocalRect();
    Matrix4x4 m = transform().LocalToWorld();
    Vector3 corners[4] = {m.MultiplyPoint({r.x, r.y, 0.f}),
                          m.MultiplyPoint({r.x + r.width, r.y, 0.f}),
                          m.MultiplyPoint({r.x, r.y + r.height, 0.f}),
                          m.MultiplyPoint({r.x + r.width, r.y + r.height, 0.f})};
    // Rotation can make any corner the outermost, so the box is taken over all four.
    Vector3 lo = corners[0], hi = corners[0];
    for (const Vector3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void SpriteRenderer::Dump(nlohmann::json& entry) const {
    // An unnamed sprite adds no key to the entry.
    if (_sprite && !_sprite->Name().empty()) entry["sprite"] = _sprite->Name();
}

} // namespace engine
