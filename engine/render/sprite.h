// engine/render/sprite.h: a sprite: a region of a shared texture with a pivot
// and a pixels-per-unit scale, which together give its size and placement in
// world units; optionally a nine-slice border for panels and buttons.
//
// Conventions: the texture rect is in texels, x from the left and y from the
// top row (as the texture stores them). The pivot and the bounds are in world
// orientation, y up: pivot (0, 0) is the bottom-left corner of the rect,
// (0.5, 0.5) its centre. UVs follow the texture: v = 0 is the top row.
#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Texture coordinates of a rectangle: (u0, v0) its top-left, (u1, v1) its bottom-right.
struct UvRect {
    float u0 = 0.f;
    float v0 = 0.f;
    float u1 = 1.f;
    float v1 = 1.f;
    friend bool operator==(const UvRect&, const UvRect&) = default;
};

// Nine-slice border widths in texels, each side measured inwards from its edge.
struct SpriteBorder {
    float left = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    float top = 0.f;
    bool IsZero() const { return left == 0.f && bottom == 0.f && right == 0.f && top == 0.f; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// Where a sprite lies around its pivot, in world units at scale 1.
struct SpriteBounds {
    Vector2 center;  // offset of the rect's centre from the pivot
    Vector2 extents; // half the width and height
    Vector2 Size() const { return extents * 2.f; }
    friend bool operator==(const SpriteBounds&, const SpriteBounds&) = default;
};

// One piece of a sliced (or simple) sprite drawn into a target rectangle.
struct SpriteQuad {
    Rect rect; // in the target's space, y up: rect.y is the bottom edge
    UvRect uv;
    friend bool operator==(const SpriteQuad&, const SpriteQuad&) = default;
};

class Sprite {
public:
    // The rect must lie inside the texture and have a positive size, and
    // pixelsPerUnit must be positive: InvalidArgumentError otherwise (also
    // for a missing texture).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f);
    // A sprite over the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f);

    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    const Rect& TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }

    // Shown in scene dumps; empty unless the maker names it.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Each side at least 0, left + right not beyond the width and bottom + top
    // not beyond the height: InvalidArgumentError otherwise.
    const SpriteBorder& Border() const { return _border; }
    void SetBorder(const SpriteBorder& border);

    SpriteBounds Bounds() const;
    // The rect's size in world units at scale 1.
    Vector2 WorldSize() const;
    // The UVs of the whole rect.
    UvRect Uv() const;
    // The UV of a texel position (x from the left, y from the top of the texture).
    Vector2 UvAt(float texelX, float texelY) const;

private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    std::string _name;
    SpriteBorder _border;
};

// The quads that draw `sprite` over `target` (y up). Without a border it is one
// quad over the whole rect. With a border the corners keep their size
// (borderScale target units per texel), the edges stretch along one axis and
// the centre along both; when the target is too small for the borders they
// shrink in proportion. Empty slices are left out.
std::vector<SpriteQuad> SlicedQuads(const Sprite& sprite, Rect target, float borderScale = 1.f);

} // namespace engine
