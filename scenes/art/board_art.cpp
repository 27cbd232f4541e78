#include "scenes/art/board_art.h"

#include "scenes/art/canvas.h"
#include "scenes/palette.h"

namespace Art {

namespace {

const Vec kTileCentre{kTileWidth * 0.5f, kTileHeight * 0.5f};
constexpr float kCellApothem = kTileHeight * 0.5f;
constexpr float kTileApothem = kCellApothem * kTileFill;
constexpr float kTileRounding = 18.f;

float TileDistance(Vec p) {
    return FlatHexagon(p, kTileCentre, kTileApothem, kTileRounding);
}

// The outward normal of the tile's edge near p, from the distance field.
Vec TileNormal(Vec p) {
    const float e = 0.75f;
    Vec g{TileDistance(p + Vec{e, 0.f}) - TileDistance(p - Vec{e, 0.f}),
          TileDistance(p + Vec{0.f, e}) - TileDistance(p - Vec{0.f, e})};
    float len = Length(g);
    return len > 1e-6f ? g / len : Vec{};
}

} // namespace

std::shared_ptr<engine::Texture> HexTile() {
    Canvas canvas(kTileWidth, kTileHeight);
    // An empty cell is part of the board, not a button: a flat face set a
    // hair into the board, with no shadow under it and no rim to catch the
    // light. Light comes from above (y is down), so the sunken cell's upper
    // inner edge is a little darker and its lower edge a little lighter.
    const float top = kTileCentre.y - kTileApothem;
    canvas.PaintShape(TileDistance, 0.f, [&](Vec p, float d) {
        const float face = Mix(0.80f, 0.77f, (p.y - top) / (2.f * kTileApothem));
        // The normal only matters on the edge band; the face skips its cost.
        const float band = Smoothstep(-7.f, -1.f, d);
        const float edge = band > 0.f ? band * 0.06f * TileNormal(p).y : 0.f;
        return Grey(std::clamp(face + edge, 0.f, 1.f), Fill(d));
    });
    return canvas.ToTexture(Color::Black());
}

std::shared_ptr<engine::Texture> HexGlow() {
    Canvas canvas(kTileWidth, kTileHeight);
    canvas.PaintShape(TileDistance, 12.f, [](Vec, float d) {
        // Brightest on the edge, fading inwards over the face and outwards
        // into the gap.
        float a = d < 0.f ? std::exp(-(d * d) / (2.f * 11.f * 11.f))
                          : std::exp(-(d * d) / (2.f * 3.5f * 3.5f));
        return Grey(1.f, 0.95f * a);
    });
    return canvas.ToTexture(Color::White());
}

namespace {

const Vec kPieceCentre{kPieceSize * 0.5f, kPieceSize * 0.5f};
constexpr float kPieceRadius = kPieceSize * 0.5f * kPieceFill;
constexpr float kFaceRadius = kPieceRadius - 7.f;

float PieceDistance(Vec p) {
    return Circle(p, kPieceCentre, kPieceRadius);
}

// What both faces share: a soft contact halo, the coin's darker edge, the
// face with a radial light, and a pale sheen just inside the edge. All of it
// is round, so it looks the same however a flip leaves the piece turned.
void PaintDisc(Canvas& canvas, Color base, Color rimColour) {
    const float blur = 9.f;
    canvas.PaintShadow([](Vec p) { return PieceDistance(p) + 2.f; }, blur, 0.38f);
    canvas.PaintShape(PieceDistance, 0.f, [&](Vec p, float d) {
        // The edge darkens towards the outside, like the side of a coin;
        // the face is lighter in the middle and deepens a touch towards the
        // rim: a slight dome.
        float edge = Saturate(-d / 7.f);
        Color rim = Shade(rimColour, Mix(0.7f, 1.f, edge));
        float r = Saturate(Length(p - kPieceCentre) / kFaceRadius);
        Color face = Shade(base, Mix(1.07f, 0.9f, r * r));
        float onFace = Fill(Length(p - kPieceCentre) - kFaceRadius);
        return WithAlpha(Lerp(rim, face, onFace), Fill(d));
    });
    canvas.PaintShape(
        [](Vec p) { return Annulus(Circle(p, kPieceCentre, kFaceRadius - 3.5f), 1.6f); }, 0.f,
        [](Vec, float d) { return Grey(1.f, 0.32f * Fill(d)); });
}

} // namespace

std::shared_ptr<engine::Texture> PieceFront() {
    Canvas canvas(kPieceSize, kPieceSize);
    PaintDisc(canvas, Palette::PieceFront, Palette::PieceFrontRim);
    // An engraved sun: a round core and twelve rays. Twelve rays are
    // unchanged by the 60-degree turns a flip can leave.
    const float core = kPieceRadius * 0.25f;
    const float rayIn = kPieceRadius * 0.40f, rayOut = kPieceRadius * 0.58f;
    const float rayHalf = kPieceRadius * 0.055f;
    auto sun = [&](Vec p) {
        Vec d = p - kPieceCentre;
        float dist = Length(d);
        if (dist > rayOut + rayHalf + 12.f) return dist - (rayOut + rayHalf); // far: a bound
        // Fold the angle into the 30-degree sector around one ray.
        float angle = std::atan2(d.y, d.x) * engine::kRad2Deg;
        float sector = (std::fmod(angle + 375.f, 30.f) - 15.f) * engine::kDeg2Rad;
        Vec q = Vec{std::cos(sector), std::sin(sector)} * dist;
        return Union(dist - core, Segment(q, {rayIn, 0.f}, {rayOut, 0.f}, rayHalf));
    };
    canvas.PaintShape(sun, 0.f, [](Vec, float d) {
        return WithAlpha(Palette::PieceFrontGlyph, 0.92f * Fill(d));
    });
    return canvas.ToTexture(Color::Black());
}

std::shared_ptr<engine::Texture> PieceBack() {
    Canvas canvas(kPieceSize, kPieceSize);
    PaintDisc(canvas, Palette::PieceBack, Palette::PieceBackRim);
    // A pale ring: hollow where the sun is solid, light where it is dark.
    const float ring = kPieceRadius * 0.40f, half = kPieceRadius * 0.085f;
    canvas.PaintShape(
        [&](Vec p) { return Annulus(Circle(p, kPieceCentre, ring), half); }, 0.f,
        [](Vec, float d) { return WithAlpha(Palette::PieceBackGlyph, 0.95f * Fill(d)); });
    return canvas.ToTexture(Color::Black());
}

std::shared_ptr<engine::Texture> PieceShadow() {
    Canvas canvas(kPieceSize, kPieceSize);
    const float blur = 14.f;
    canvas.PaintShadow([](Vec p) { return PieceDistance(p) + 4.f; }, blur, 0.5f);
    return canvas.ToTexture(Color::Black());
}

} // namespace Art
