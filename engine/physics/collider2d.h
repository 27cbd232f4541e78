// engine/physics/collider2d.h: 2D colliders and the point query. A collider's
// shape is in its object's local space; the query tests a world point against
// every enabled collider of an active object, in creation order.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D : public Component {
public:
    // Whether the world point lies inside (edges count as inside).
    bool OverlapPoint(Vector2 world) const;

protected:
    virtual bool ContainsLocal(Vector2 local) const = 0;
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points; // local space, in order around the shape

protected:
    bool ContainsLocal(Vector2 local) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Vector2 offset;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1.f, 1.f};
    Vector2 offset;

protected:
    bool ContainsLocal(Vector2 local) const override;
};

class Physics2D {
public:
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
};

} // namespace engine
