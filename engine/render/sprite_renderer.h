// engine/render/sprite_renderer.h: SpriteRenderer, a sprite drawn in the world
// at its object's transform: the sprite, a tint, a drawn size (for sliced
// sprites, and to draw a sprite at a size of its own), and a sorting order
// (higher draws on top).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 size() const { return extents * 2.f; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

class SpriteRenderer : public Component {
public:
    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The drawn size in local units; until set it is the sprite's own size.
    Vector2 size() const;
    void SetSize(Vector2 size) {
        _size = size;
        _hasSize = true;
    }
    bool hasOwnSize() const { return _hasSize; }

    // The local rectangle drawn, around the object's origin (y up).
    Rect LocalRect() const;
    // The axis-aligned world box around the drawn rectangle.
    Bounds bounds() const;

    void Dump(nlohmann::json& entry) const override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    int _sortingOrder = 0;
    Vector2 _size;
    bool _hasSize = false;
};

} // namespace engine
