/*
 * Turns a texel region of a shared texture into world-unit sizes, UVs and drawable quads. The
 * constructor rejects bad rects and scales, so the later divisions by pixels per unit and texture
 * size need no checks. Texel positions pass through UvAt, for the whole rect as for each slice,
 * and SlicedQuads pairs those UVs with target rectangles whose y runs the other way.
 */
#include "engine/render/sprite.h"

#include "engine/core/errors.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot,
                                       float pixelsPerUnit) {
    // Checked here because the texture's size is read before the constructor can make its own
    // check.
    if (!texture) throw InvalidArgumentError();
    Rect whole{0.f, 0.f, static_cast<float>(texture->Width()),
               static_cast<float>(texture->Height())};
    return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit) {
    // Tests the member, since the parameter has already been moved from.
    if (!_texture) throw InvalidArgumentError();
    // Written as a negated comparison so that NaN is refused too.
    if (!(pixelsPerUnit > 0.f)) throw InvalidArgumentError();
    if (!(rect.width > 0.f) || !(rect.height > 0.f) || rect.x < 0.f || rect.y < 0.f ||
        rect.x + rect.width > static_cast<float>(_texture->Width()) ||
        rect.y + rect.height > static_cast<float>(_texture->Height()))
        throw InvalidArgumentError();
}

// A refused border throws before the assignment, so the previous one stays in place.
void Sprite::SetBorder(const SpriteBorder& border) {
    if (border.left < 0.f || border.right < 0.f || border.bottom < 0.f || border.top < 0.f ||
        border.left + border.right > _rect.width || border.bottom + border.top > _rect.height)
        throw InvalidArgumentError();
    _border = border;
}

SpriteBounds Sprite::Bounds() const {
    Vector2 size = WorldSize();
    // A 100 x 50 texel rect at 100 pixels per unit with pivot (0, 0) gives centre (0.5, 0.25) and
    // extents (0.5, 0.25).
    return {{(0.5f - _pivot.x) * size.x, (0.5f - _pivot.y) * size.y}, size * 0.5f};
}

Vector2 Sprite::WorldSize() const {
    return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit};
}

UvRect Sprite::Uv() const {
    Vector2 a = UvAt(_rect.x, _rect.y);
    Vector2 b = UvAt(_rect.x + _rect.width, _rect.y + _rect.height);
    return {a.x, a.y, b.x, b.y};
}

Vector2 Sprite::UvAt(float texelX, float texelY) const {
    return {texelX / static_cast<float>(_texture->Width()),
            texelY / static_cast<float>(_texture->Height())};
}

std::vector<SpriteQuad> SlicedQuads(const Sprite& sprite, Rect target, float borderScale) {
    const Rect& r = sprite.TextureRect();
    const SpriteBorder& b = sprite.Border();
    if (b.IsZero()) return {{target, sprite.Uv()}};

    // Target-space widths of the fixed columns and rows, shrunk together when
    // the target cannot hold them.
    float left = b.left * borderScale, right = b.right * borderScale;
    float bottom = b.bottom * borderScale, top = b.top * borderScale;
    // Borders of 10 and 30 in a width of 20 give k = 0.5, so they become 5 and 15 and leave no
    // centre column. The second test keeps the divisor above zero.
    if (left + right > target.width && left + right > 0.f) {
        float k = target.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > target.height && bottom + top > 0.f) {
        float k = target.height / (bottom + top);
        bottom *= k;
        top *= k;
    }

    // Column edges in target x and texel x; row edges bottom-up in target y and
    // top-down in texel y.
    const float xs[4] = {target.x, target.x + left, target.x + target.width - right,
                         target.x + target.width};
    // Texel edges use the unscaled border, so a shrunken corner still shows its whole art,
    // squeezed.
    const float tx[4] = {r.x, r.x + b.left, r.x + r.width - b.right, r.x + r.width};
    const float ys[4] = {target.y, target.y + bottom, target.y + target.height - top,
                         target.y + target.height};
    // For r.y = 0, height 30, bottom 5 and top 8 this is 30, 25, 8, 0: row 0, the bottom one,
    // samples texel rows 25 to 30.
    const float ty[4] = {r.y + r.height, r.y + r.height - b.bottom, r.y + b.top, r.y};

    std::vector<SpriteQuad> quads;
    quads.reserve(9);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float w = xs[col + 1] - xs[col];
            float h = ys[row + 1] - ys[row];
            if (w <= 0.f || h <= 0.f) continue;
            // Texel y falls as the row index grows, so the slice's top edge is at row + 1.
            Vector2 uvTopLeft = sprite.UvAt(tx[col], ty[row + 1]);
            Vector2 uvBottomRight = sprite.UvAt(tx[col + 1], ty[row]);
            quads.push_back({{xs[col], ys[row], w, h},
                             {uvTopLeft.x, uvTopLeft.y, uvBottomRight.x, uvBottomRight.y}});
        }
    }
    return quads;
}

} // namespace engine
