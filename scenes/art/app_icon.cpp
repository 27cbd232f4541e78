// scenes/art/app_icon.cpp: paints the game's icon by stamping the board's tile
// and piece textures, sampled down with a 4 x 4 box per pixel.
#include "scenes/art/app_icon.h"

#include <cmath>

#include "scenes/art/board_art.h"
#include "scenes/art/canvas.h"
#include "scenes/palette.h"

namespace Art {

namespace {

using engine::Color;

// A texture drawn into the icon: its texels times a tint, its texel (0, 0)
// corner at `origin`, `scale` icon pixels per texel.
struct Stamp {
    std::shared_ptr<engine::Texture> texture;
    Color tint;
    Vec origin;
    float scale;
};

// Bilinear sample in premultiplied alpha (so transparent texels bleed no
// colour), at texel coordinates; straight alpha out.
Color Sample(const engine::Texture& texture, float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    Color sum{0.f, 0.f, 0.f, 0.f};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const int tx = x0 + i, ty = y0 + j;
            if (tx < 0 || ty < 0 || tx >= texture.Width() || ty >= texture.Height()) continue;
            const float w = (i ? fx : 1.f - fx) * (j ? fy : 1.f - fy);
            const Color c = texture.GetPixel(tx, ty);
            sum = {sum.r + c.r * c.a * w, sum.g + c.g * c.a * w, sum.b + c.b * c.a * w,
                   sum.a + c.a * w};
        }
    }
    if (sum.a <= 0.f) return {0.f, 0.f, 0.f, 0.f};
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
}

// The stamp's colour over one icon pixel: 4 x 4 samples across the pixel,
// since the art is larger than it is drawn here.
Color Cover(const Stamp& s, Vec pixelCentre) {
    constexpr int kSteps = 4;
    Color sum{0.f, 0.f, 0.f, 0.f};
    for (int j = 0; j < kSteps; ++j) {
        for (int i = 0; i < kSteps; ++i) {
            const Vec p{pixelCentre.x - 0.5f + (i + 0.5f) / kSteps,
                        pixelCentre.y - 0.5f + (j + 0.5f) / kSteps};
            const Color c =
                Sample(*s.texture, (p.x - s.origin.x) / s.scale, (p.y - s.origin.y) / s.scale);
            sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
    }
    if (sum.a <= 0.f) return {0.f, 0.f, 0.f, 0.f};
    return {sum.r / sum.a * s.tint.r, sum.g / sum.a * s.tint.g, sum.b / sum.a * s.tint.b,
            sum.a / (kSteps * kSteps) * s.tint.a};
}

void Draw(Art::Canvas& canvas, const Stamp& s) {
    const int x0 = static_cast<int>(std::floor(s.origin.x));
    const int y0 = static_cast<int>(std::floor(s.origin.y));
    const int x1 = static_cast<int>(std::ceil(s.origin.x + s.texture->Width() * s.scale));
    const int y1 = static_cast<int>(std::ceil(s.origin.y + s.texture->Height() * s.scale));
    canvas.Paint(x0, y0, x1, y1, [&](Vec p) { return Cover(s, p); });
}

} // namespace

std::shared_ptr<engine::Texture> PaintAppIcon(int size) {
    Art::Canvas canvas(size, size);
    // The background of the game's screen, edge to edge.
    canvas.Paint([&](Vec p) {
        const float t = p.y / size;
        const Color a = t < 0.5f ? Palette::BackgroundTop : Palette::BackgroundMiddle;
        const Color b = t < 0.5f ? Palette::BackgroundMiddle : Palette::BackgroundBottom;
        const float k = t < 0.5f ? t * 2.f : t * 2.f - 1.f;
        return Color{Art::Mix(a.r, b.r, k), Art::Mix(a.g, b.g, k), Art::Mix(a.b, b.b, k), 1.f};
    });

    // The cell's inner radius: the ring's outermost corner then lies 3.16
    // radii from the middle, within the 0.4 * size of a masked icon.
    const float h = size * 0.12f;
    const Vec middle{size * 0.5f, size * 0.5f};
    const auto tile = Art::HexTile();
    const auto front = Art::PieceFront();
    const auto back = Art::PieceBack();
    const float tileScale = 2.f * h / Art::kTileHeight;
    const float pieceScale = 2.f * h / Art::kPieceSize;

    // The centre, then its six neighbours from the one straight above,
    // clockwise; the faces alternate around the ring.
    for (int k = -1; k < 6; ++k) {
        Vec c = middle;
        if (k >= 0) {
            const float angle = k * 60.f * 3.14159265f / 180.f;
            c = {middle.x + 2.f * h * std::sin(angle), middle.y - 2.f * h * std::cos(angle)};
        }
        Draw(canvas,
             {tile,
              Palette::Tile,
              {c.x - Art::kTileWidth * tileScale * 0.5f, c.y - Art::kTileHeight * tileScale * 0.5f},
              tileScale});
        const bool flipped = k >= 0 && k % 2 == 0;
        Draw(canvas, {flipped ? back : front,
                      Color::White(),
                      {c.x - Art::kPieceSize * pieceScale * 0.5f,
                       c.y - Art::kPieceSize * pieceScale * 0.5f},
                      pieceScale});
    }
    return canvas.ToTexture(Palette::BackgroundMiddle);
}

} // namespace Art
