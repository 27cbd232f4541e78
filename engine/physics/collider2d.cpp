/*
 * Finds the colliders under a world point. The query walks the scene's colliders, OverlapPoint
 * carries the point into each one's local space, and the shape's own ContainsLocal decides there
 * in two dimensions.
 */
#include "engine/physics/collider2d.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

bool Collider2D::OverlapPoint(Vector2 world) const {
    // Project along the view axis: the point lies on the collider's plane.
    Matrix4x4 toLocal = transform().WorldToLocal();
    Vector3 a = toLocal.MultiplyPoint({world.x, world.y, 0.f});
    Vector3 b = toLocal.MultiplyPoint({world.x, world.y, 1.f});
    Vector3 dir = b - a;
    Vector3 local = a;
    // Slides the point along the view axis to local z = 0: a = (1, 2, 3) with dir = (0, 0, 1)
    // lands on (1, 2, 0). When dir.z is near zero the axis runs along the collider's plane, so the
    // division is skipped and a is used as it is.
    if (std::fabs(dir.z) > 1e-6f) local = a - dir * (a.z / dir.z);
    return ContainsLocal(local.XY());
}

bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    bool inside = false;
    // With no points, j wraps around but the loop never runs, so the answer is false.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vector2 a = points[i], b = points[j];
        // On an edge counts as inside, so that shared tile edges are never gaps.
        Vector2 ab = b - a, ap = p - a;
        float cross = ab.x * ap.y - ab.y * ap.x;
        float dot = ab.x * ap.x + ab.y * ap.y;
        float len2 = ab.x * ab.x + ab.y * ab.y;
        if (std::fabs(cross) < 1e-6f && dot >= 0.f && dot <= len2) return true;
        // Each edge crossed to the right of p flips the answer. Comparing with > on both ends
        // counts a shared corner once where the outline passes through p's height, and rules out
        // level edges, whose b.y - a.y would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const {
    return (p - offset).Magnitude() <= radius;
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    Vector2 d = p - offset;
    return std::fabs(d.x) <= size.x * 0.5f && std::fabs(d.y) <= size.y * 0.5f;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : Runtime::Current().FindObjectsOfType<Collider2D>())
        if (c->enabled() && c->OverlapPoint(point)) hits.push_back(c);
    return hits;
}

} // namespace engine
