#include "scenes/art/ui_art.h"

#include "scenes/art/canvas.h"

#include <array>

namespace Art {

namespace {

// A rounded box inset from the canvas edges with a soft shadow below it. The
// face is white with a faint fall-off towards the bottom and a hairline of
// light along its top, so that, tinted, it has a little light on it; a lip
// (a darker base showing below the face) makes it a raised button.
struct BoxStyle {
    float left, top, right, bottom; // insets from the texture edges
    float radius;
    float shadowOffset, shadowBlur, shadowAlpha;
    float lip = 0.f;
};

void PaintBox(Canvas& canvas, const BoxStyle& s) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const Vec half{(w - s.left - s.right) * 0.5f, (h - s.top - s.bottom - s.lip) * 0.5f};
    const Vec centre{s.left + half.x, s.top + half.y};
    auto box = [&](float dy) {
        return [&, dy](Vec p) { return RoundedBox(p, centre + Vec{0.f, dy}, half, s.radius); };
    };
    canvas.PaintShadow(box(s.lip + s.shadowOffset), s.shadowBlur, s.shadowAlpha);
    if (s.lip > 0.f)
        canvas.PaintShape(box(s.lip), 0.f, [](Vec, float d) { return Grey(0.72f, Fill(d)); });
    canvas.PaintShape(box(0.f), 0.f, [&](Vec p, float d) {
        float v = Mix(1.f, 0.92f, Saturate((p.y - s.top) / (2.f * half.y)));
        if (p.y < centre.y) v = Mix(v, 1.f, 1.f - Smoothstep(0.f, 3.f, -d));
        return Grey(v, Fill(d));
    });
}

SlicedArt Sliced(int width, int height, const BoxStyle& s) {
    // The corners keep the radius, its anti-aliased edge and the whole shadow.
    const float pad = 4.f;
    engine::SpriteBorder border{s.left + s.radius + pad, s.bottom + s.radius + pad,
                                s.right + s.radius + pad, s.top + s.radius + pad};
    return {width, height, border, [width, height, s] {
                Canvas canvas(width, height);
                PaintBox(canvas, s);
                return canvas.ToTexture(Color::Black());
            }};
}

// The five-pointed star, point up, its tips slightly rounded.
const Vec kStarCentre{64.f, 68.f};
constexpr float kStarRounding = 5.f;

float StarDistance(Vec p) {
    static const std::array<Vec, 10> points = [] {
        std::array<Vec, 10> v;
        for (int i = 0; i < 10; ++i)
            v[i] = Polar({0.f, 0.f}, i % 2 == 0 ? 56.f - kStarRounding : 27.f, -90.f + 36.f * i);
        return v;
    }();
    return Polygon(p - kStarCentre, points) - kStarRounding;
}

} // namespace

SlicedArt Panel() {
    return Sliced(176, 176, {24, 18, 24, 30, 40, 8, 14, 0.4f});
}

SlicedArt Card() {
    return Sliced(128, 128, {12, 10, 12, 16, 26, 4, 6, 0.32f});
}

SlicedArt Button() {
    return Sliced(176, 160, {16, 12, 16, 24, 40, 4, 8, 0.35f, 9.f});
}

SlicedArt Pill() {
    return {96, 72, {36, 32, 36, 32}, [] {
                Canvas canvas(96, 72);
                canvas.PaintShape(
                    [](Vec p) {
                        return RoundedBox(p, {48, 36}, {44, 32}, 32);
                    },
                    0.f, [](Vec, float d) { return Grey(1.f, Fill(d)); });
                return canvas.ToTexture(Color::White());
            }};
}

SlicedArt FocusOutline() {
    // Corners as large as the texture allows: round round buttons, pill
    // shaped wide ones (the corners shrink together on a small control).
    // A few straight texels between the corners: a slice of none would
    // stretch a single line of texels' edge.
    constexpr int kSize = 200;
    constexpr float kInset = 8.f, kRadius = 84.f;
    // The corners hold the whole curve with its halo; the edges between them
    // are straight and stretch.
    constexpr float kBorder = kInset + kRadius + 4.f;
    return {kSize, kSize, {kBorder, kBorder, kBorder, kBorder}, [] {
                Canvas canvas(kSize, kSize);
                auto outline = [](Vec p) {
                    constexpr float half = kSize / 2.f;
                    return RoundedBox(p, {half, half}, {half - kInset, half - kInset}, kRadius);
                };
                // One pass paints the halo (8 texels either side of the
                // outline) and the white line (4.5) over it.
                canvas.PaintShape([&](Vec p) { return Annulus(outline(p), 8.f); }, 0.f,
                                  [](Vec, float d) {
                                      const float line = Fill(d + 3.5f);
                                      const float halo = 0.6f * Fill(d) * (1.f - line);
                                      const float a = line + halo;
                                      return Grey(a > 0.f ? (line + 0.08f * halo) / a : 0.f, a);
                                  });
                return canvas.ToTexture(Color::White());
            }};
}

std::shared_ptr<engine::Texture> RoundButton() {
    Canvas canvas(kRoundButtonSize, kRoundButtonSize);
    const Vec c{80.f, 74.f};
    const float r = 62.f, lip = 8.f, blur = 8.f;
    canvas.PaintShadow([&](Vec p) { return Circle(p, c + Vec{0, lip + 4}, r); }, blur, 0.35f);
    canvas.PaintShape(
        [&](Vec p) {
            return Circle(p, c + Vec{0, lip}, r);
        },
        0.f, [](Vec, float d) { return Grey(0.72f, Fill(d)); });
    canvas.PaintShape([&](Vec p) { return Circle(p, c, r); }, 0.f,
                      [&](Vec p, float d) {
                          float v = Mix(1.f, 0.92f, Saturate((p.y - (c.y - r)) / (2.f * r)));
                          if (p.y < c.y) v = Mix(v, 1.f, 1.f - Smoothstep(0.f, 3.f, -d));
                          return Grey(v, Fill(d));
                      });
    return canvas.ToTexture(Color::Black());
}

std::shared_ptr<engine::Texture> StarFilled() {
    Canvas canvas(kStarSize, kStarSize);
    const float blur = 4.f;
    canvas.PaintShadow([](Vec p) { return StarDistance(p - Vec{0.f, 3.f}); }, blur, 0.3f);
    const Color top = Color::Hex(0xFFE58A), bottom = Color::Hex(0xFFA51F);
    const Color edge = Color::Hex(0xD97A06);
    canvas.PaintShape(StarDistance, 0.f, [&](Vec p, float d) {
        // Light gold at the top to deep gold at the bottom, with a darker rim
        // that keeps the star defined on light panels.
        Color face = Lerp(top, bottom, Saturate((p.y - 12.f) / 100.f));
        float rim = 1.f - Smoothstep(2.f, 4.5f, -d);
        // A soft highlight on the upper-left arm.
        float glow = Soft(Circle(p, {48.f, 52.f}, 10.f), 12.f) * Fill(d + 6.f);
        Color c = Lerp(Lerp(face, edge, rim), Color::White(), 0.45f * glow);
        return WithAlpha(c, Fill(d));
    });
    return canvas.ToTexture(Color::Black());
}

std::shared_ptr<engine::Texture> StarEmpty() {
    Canvas canvas(kStarSize, kStarSize);
    canvas.PaintShape(StarDistance, 0.f, [](Vec, float d) {
        return Color{0.02f, 0.03f, 0.1f, 0.28f * Fill(d)};
    });
    canvas.PaintShape([](Vec p) { return Annulus(StarDistance(p) + 2.5f, 2.5f); }, 0.f,
                      [](Vec, float d) { return Grey(1.f, 0.42f * Fill(d)); });
    return canvas.ToTexture(Color::White());
}

std::shared_ptr<engine::Texture> SoftCircle() {
    Canvas canvas(kSoftCircleSize, kSoftCircleSize);
    canvas.Paint([](Vec p) {
        float r = Saturate(Length(p - Vec{32.f, 32.f}) / 32.f);
        float k = 1.f - r * r;
        return Grey(1.f, k * k);
    });
    return canvas.ToTexture(Color::White());
}

std::shared_ptr<engine::Texture> SolidCircle() {
    Canvas canvas(kCircleSize, kCircleSize);
    canvas.PaintShape(
        [](Vec p) {
            return Circle(p, {64.f, 64.f}, 62.f);
        },
        0.f, [](Vec, float d) { return Grey(1.f, Fill(d)); });
    return canvas.ToTexture(Color::White());
}

std::shared_ptr<engine::Texture> ThinRing() {
    Canvas canvas(kCircleSize, kCircleSize);
    canvas.PaintShape(
        [](Vec p) {
            return Annulus(Circle(p, {64.f, 64.f}, 56.f), 6.f);
        },
        0.f, [](Vec, float d) { return Grey(1.f, Fill(d)); });
    return canvas.ToTexture(Color::White());
}

std::shared_ptr<engine::Texture> White() {
    auto texture = engine::Texture::Create(1, 1);
    texture->SetPixel32(0, 0, {255, 255, 255, 255});
    texture->Apply();
    return texture;
}

} // namespace Art
