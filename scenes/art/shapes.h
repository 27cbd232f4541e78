// scenes/art/shapes.h: signed distance functions for the procedural art, in
// texel units (negative inside), and the coverage helpers that turn a
// distance into an anti-aliased edge. Coordinates are texture space: x right,
// y down, angles clockwise on screen from 3 o'clock.
#pragma once

#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Art {

using Vec = engine::Vector2;

inline float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec v) {
    return std::sqrt(Dot(v, v));
}
inline float Saturate(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float Smoothstep(float a, float b, float x) {
    float t = Saturate((x - a) / (b - a));
    return t * t * (3.f - 2.f * t);
}
inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// The share of a texel covered by a shape at distance d: a one-texel ramp
// centred on the edge, which is what makes every edge anti-aliased.
inline float Fill(float d) {
    return Saturate(0.5f - d);
}
// A blurred edge for shadows and glows: 1 well inside, 0 beyond `blur`.
inline float Soft(float d, float blur) {
    return 1.f - Smoothstep(-blur, blur, d);
}

// Shape operations on distances.
inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}
inline float Annulus(float d, float halfWidth) {
    return std::fabs(d) - halfWidth;
}

inline float Circle(Vec p, Vec c, float r) {
    return Length(p - c) - r;
}

// A box of half size `half` around `c` with corners rounded by `radius`.
inline float RoundedBox(Vec p, Vec c, Vec half, float radius) {
    Vec q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    Vec outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// A flat-topped regular hexagon (flat sides up and down, corners left and
// right) with inner radius `apothem`, corners rounded by `radius`.
inline float FlatHexagon(Vec p, Vec c, float apothem, float radius = 0.f) {
    const float kx = -0.866025404f, ky = 0.5f, kz = 0.577350269f;
    float r = apothem - radius;
    Vec q{std::fabs(p.x - c.x), std::fabs(p.y - c.y)};
    float d = 2.f * std::min(kx * q.x + ky * q.y, 0.f);
    q = {q.x - d * kx, q.y - d * ky};
    q = {q.x - std::clamp(q.x, -kz * r, kz * r), q.y - r};
    return Length(q) * (q.y < 0.f ? -1.f : 1.f) - radius;
}

// A capsule: the segment a-b thickened by `halfWidth` with round ends.
inline float Segment(Vec p, Vec a, Vec b, float halfWidth) {
    Vec pa = p - a, ba = b - a;
    float h = Saturate(Dot(pa, ba) / Dot(ba, ba));
    return Length(pa - ba * h) - halfWidth;
}

// A stroked circular arc from angle `from` sweeping `sweep` degrees
// clockwise, with round caps.
inline float Arc(Vec p, Vec c, float radius, float fromDegrees, float sweepDegrees,
                 float halfWidth) {
    Vec d = p - c;
    float angle = std::atan2(d.y, d.x) * engine::kRad2Deg;
    float rel = std::fmod(angle - fromDegrees + 720.f, 360.f);
    if (rel <= sweepDegrees) return std::fabs(Length(d) - radius) - halfWidth;
    auto end = [&](float deg) {
        float a = deg * engine::kDeg2Rad;
        return Length(p - (c + Vec{std::cos(a), std::sin(a)} * radius));
    };
    return std::min(end(fromDegrees), end(fromDegrees + sweepDegrees)) - halfWidth;
}

// Any simple polygon (convex or not), vertices in order.
inline float Polygon(Vec p, std::span<const Vec> v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec e = v[j] - v[i], w = p - v[i];
        Vec b = w - e * Saturate(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// The polar point at `degrees` (clockwise from 3 o'clock) and distance r from c.
inline Vec Polar(Vec c, float r, float degrees) {
    float a = degrees * engine::kDeg2Rad;
    return c + Vec{std::cos(a), std::sin(a)} * r;
}

} // namespace Art
