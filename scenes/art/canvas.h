// scenes/art/canvas.h: the float canvas the procedural art is painted on.
// Layers are composited "over" in premultiplied alpha; the finished canvas
// becomes an engine texture whose fully transparent texels carry a matte
// colour, the colour the art fades into at its edges (white for icons, black
// for art whose outermost layer is a shadow), so linear filtering of the
// straight-alpha texture draws no fringe.
#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "scenes/art/shapes.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Art {

using engine::Color;

// Colour helpers on straight-alpha colours.
inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
inline Color Shade(Color c, float k) { // k < 1 darkens, k > 1 lightens towards white
    if (k <= 1.f) return {c.r * k, c.g * k, c.b * k, c.a};
    float t = std::min(k - 1.f, 1.f);
    return {Mix(c.r, 1.f, t), Mix(c.g, 1.f, t), Mix(c.b, 1.f, t), c.a};
}
inline Color Grey(float v, float a = 1.f) {
    return {v, v, v, a};
}

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Composites shade(p) (a straight-alpha colour; p the texel centre) over
    // the texels of [x0, x1) x [y0, y1), clipped to the canvas.
    template <class ShadeFn>
    void Paint(int x0, int y0, int x1, int y1, ShadeFn&& shade) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, _width), y1 = std::min(y1, _height);
        for (int y = y0; y < y1; ++y) {
            Color* row = &_texels[static_cast<std::size_t>(y) * _width];
            for (int x = x0; x < x1; ++x) {
                Color c = shade(Vec{x + 0.5f, y + 0.5f});
                if (c.a <= 0.f) continue;
                Color& d = row[x];
                float keep = 1.f - c.a;
                d = {c.r * c.a + d.r * keep, c.g * c.a + d.g * keep, c.b * c.a + d.b * keep,
                     c.a + d.a * keep};
            }
        }
    }
    template <class ShadeFn>
    void Paint(ShadeFn&& shade) {
        Paint(0, 0, _width, _height, std::forward<ShadeFn>(shade));
    }

    // Paints a shape given by its distance field: shade(p, d) with d = dist(p).
    // Blocks of texels farther than `reach` from the shape (the blur of a
    // shadow, the fade of a glow) are skipped after one test at their centre;
    // that is safe because the fields used here never overstate a distance.
    template <class DistFn, class ShadeFn>
    void PaintShape(DistFn&& dist, float reach, ShadeFn&& shade) {
        constexpr int kBlock = 8;
        const float skip = kBlock * 0.7072f + reach + 1.f;
        for (int by = 0; by < _height; by += kBlock) {
            for (int bx = 0; bx < _width; bx += kBlock) {
                int x1 = std::min(bx + kBlock, _width), y1 = std::min(by + kBlock, _height);
                Vec centre{(bx + x1) * 0.5f, (by + y1) * 0.5f};
                if (dist(centre) > skip) continue;
                Paint(bx, by, x1, y1, [&](Vec p) { return shade(p, dist(p)); });
            }
        }
    }

    // A soft black shadow of a shape: `alpha` inside it, fading over `blur`
    // texels outside.
    template <class DistFn>
    void PaintShadow(DistFn&& dist, float blur, float alpha) {
        PaintShape(std::forward<DistFn>(dist), blur,
                   [&](Vec, float d) { return Grey(0.f, alpha * Soft(d, blur)); });
    }

    // Removes coverage(p) of what is painted (a hole, a cut-out).
    template <class CoverageFn>
    void Erase(CoverageFn&& coverage) {
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                float k = 1.f - Saturate(coverage(Vec{x + 0.5f, y + 0.5f}));
                Color& d = _texels[static_cast<std::size_t>(y) * _width + x];
                d = {d.r * k, d.g * k, d.b * k, d.a * k};
            }
        }
    }

    // The straight-alpha colour of a texel.
    Color At(int x, int y) const;

    // Fully transparent texels take the matte's colour (its alpha is ignored).
    std::shared_ptr<engine::Texture> ToTexture(Color matte) const;

private:
    int _width;
    int _height;
    std::vector<Color> _texels; // premultiplied
};

} // namespace Art
