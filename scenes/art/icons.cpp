#include "scenes/art/icons.h"

#include "scenes/art/canvas.h"

#include <array>

namespace Art {

namespace {

constexpr float kStroke = 6.f; // half the stroke width

// An arrowhead: a filled, slightly rounded triangle with its tip at `tip`,
// pointing along `dir` (a unit vector).
float ArrowHead(Vec p, Vec tip, Vec dir, float length, float halfWidth) {
    Vec side{-dir.y, dir.x};
    Vec base = tip - dir * length;
    const std::array<Vec, 3> tri = {tip, base + side * halfWidth, base - side * halfWidth};
    return Polygon(p, tri) - 2.5f;
}

float Speaker(Vec p) {
    // A box with a flared cone, both filled.
    const std::array<Vec, 6> shape = {Vec{22, 50},  Vec{40, 50}, Vec{64, 28},
                                      Vec{64, 100}, Vec{40, 78}, Vec{22, 78}};
    return Polygon(p, shape) - 3.f;
}

float Distance(IconKind kind, Vec p) {
    switch (kind) {
    case IconKind::Undo: {
        // A hook: the arrow points left along the top, the tail curls down
        // round the right and comes back along the bottom.
        float d = Segment(p, {42, 46}, {76, 46}, kStroke);
        d = Union(d, Arc(p, {76, 72}, 26.f, -90.f, 180.f, kStroke));
        d = Union(d, Segment(p, {76, 98}, {52, 98}, kStroke));
        return Union(d, ArrowHead(p, {18, 46}, {-1, 0}, 28.f, 20.f));
    }
    case IconKind::Redo:
        return Distance(IconKind::Undo, {kIconSize - p.x, p.y});
    case IconKind::Restart: {
        // Most of a circle running clockwise, open at the top, the arrow at
        // its end carrying on along the circle.
        const Vec centre{64, 66};
        const float radius = 36.f, from = -60.f, sweep = 280.f;
        float d = Arc(p, centre, radius, from, sweep, kStroke);
        Vec end = Polar(centre, radius, from + sweep);
        Vec tangent = Polar({0, 0}, 1.f, from + sweep + 90.f + 12.f);
        return Union(d, ArrowHead(p, end + tangent * 22.f, tangent, 28.f, 17.f));
    }
    case IconKind::Hint: {
        // A bulb on a narrowing neck, two bands of the screw base below.
        float bulb = Annulus(Circle(p, {64, 52}, 30.f), kStroke);
        // Open the bulb at the bottom where the neck joins.
        bulb = Subtract(bulb, RoundedBox(p, {64, 86}, {13, 8}, 2));
        float neck =
            Union(Segment(p, {51, 78}, {53, 90}, kStroke), Segment(p, {77, 78}, {75, 90}, kStroke));
        float base = Union(Segment(p, {52, 92}, {76, 92}, kStroke),
                           Segment(p, {56, 106}, {72, 106}, kStroke));
        float shine = Arc(p, {64, 52}, 16.f, 190.f, 60.f, 4.f);
        return Union(Union(bulb, neck), Union(base, shine));
    }
    case IconKind::Levels: {
        float d = 1e9f;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                d = Union(d, RoundedBox(p, {30.f + col * 34.f, 30.f + row * 34.f}, {13, 13}, 5));
        return d;
    }
    case IconKind::SoundOn: {
        float d = Speaker(p);
        d = Union(d, Arc(p, {62, 64}, 18.f, -50.f, 100.f, 5.5f));
        return Union(d, Arc(p, {62, 64}, 36.f, -50.f, 100.f, 5.5f));
    }
    case IconKind::SoundOff: {
        float d = Speaker(p);
        d = Union(d, Segment(p, {80, 50}, {106, 78}, 5.5f));
        return Union(d, Segment(p, {106, 50}, {80, 78}, 5.5f));
    }
    case IconKind::Next:
        return Union(Segment(p, {50, 30}, {82, 64}, 7.f), Segment(p, {82, 64}, {50, 98}, 7.f));
    case IconKind::Previous:
        return Union(Segment(p, {78, 30}, {46, 64}, 7.f), Segment(p, {46, 64}, {78, 98}, 7.f));
    case IconKind::Lock: {
        float body = RoundedBox(p, {64, 82}, {34, 28}, 9);
        // The keyhole is cut out of the body.
        float hole = Union(Circle(p, {64, 76}, 8.f), Segment(p, {64, 78}, {64, 94}, 3.5f));
        body = Subtract(body, hole);
        float shackle = Arc(p, {64, 50}, 21.f, 180.f, 180.f, kStroke);
        shackle = Union(shackle, Segment(p, {43, 50}, {43, 58}, kStroke));
        shackle = Union(shackle, Segment(p, {85, 50}, {85, 58}, kStroke));
        return Union(body, shackle);
    }
    case IconKind::Back: {
        float d = Segment(p, {36, 64}, {100, 64}, kStroke);
        d = Union(d, Segment(p, {28, 64}, {56, 36}, kStroke));
        return Union(d, Segment(p, {28, 64}, {56, 92}, kStroke));
    }
    case IconKind::Close:
        return Union(Segment(p, {36, 36}, {92, 92}, 7.f), Segment(p, {92, 36}, {36, 92}, 7.f));
    case IconKind::More: {
        float d = Circle(p, {30, 64}, 10.f);
        d = Union(d, Circle(p, {64, 64}, 10.f));
        return Union(d, Circle(p, {98, 64}, 10.f));
    }
    case IconKind::Play: {
        const std::array<Vec, 3> tri = {Vec{44, 30}, Vec{98, 64}, Vec{44, 98}};
        return Polygon(p, tri) - 6.f;
    }
    case IconKind::Check:
        return Union(Segment(p, {30, 66}, {54, 90}, 7.f), Segment(p, {54, 90}, {100, 40}, 7.f));
    case IconKind::Help: {
        // The hook from the left over the top and round, down to the stem,
        // and the dot below.
        float d = Arc(p, {64, 46}, 22.f, 180.f, 250.f, 7.f);
        d = Union(d, Segment(p, {64, 68}, {64, 80}, 7.f));
        return Union(d, Circle(p, {64, 100}, 8.f));
    }
    case IconKind::Settings: {
        // A wheel with eight rounded teeth and a hole in its middle.
        const Vec centre{64, 64};
        float d = Circle(p, centre, 31.f);
        for (int tooth = 0; tooth < 8; ++tooth) {
            const float angle = 22.5f + 45.f * static_cast<float>(tooth);
            d = Union(d, Segment(p, Polar(centre, 30.f, angle), Polar(centre, 42.f, angle), 8.5f));
        }
        return Subtract(d, Circle(p, centre, 13.f));
    }
    }
    return 1e9f;
}

} // namespace

std::shared_ptr<engine::Texture> Icon(IconKind kind) {
    Canvas canvas(kIconSize, kIconSize);
    canvas.PaintShape([kind](Vec p) { return Distance(kind, p); }, 0.f,
                      [](Vec, float d) { return Grey(1.f, Fill(d)); });
    return canvas.ToTexture(Color::White());
}

} // namespace Art
