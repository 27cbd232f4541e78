// The procedural art: that every sprite is there, is anti-aliased, and that the
// two piece faces can be told apart without colour. With OBVERSE_ART_DIR set,
// every sprite is also written there as a PNG, with a mock-up of the board and
// a panel, for looking at the art.
#include "engine/core/errors.h"
#include "engine/render/font.h"
#include "engine/render/gradient.h"
#include "engine/render/png.h"
#include "scenes/art/board_art.h"
#include "scenes/art/icons.h"
#include "scenes/art/library.h"
#include "scenes/art/ui_art.h"
#include "scenes/palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

float Luminance(Rgba32 t) {
    return (0.2126f * t.r + 0.7152f * t.g + 0.0722f * t.b) / 255.f;
}

const Texture& TextureOf(const Art::Library& lib, std::string_view name) {
    return *lib.Sprite(name)->GetTexture();
}

// ---- mock-up (only when writing the art out) -----------------------------

// Drawing happens in logical units (a 540 x 960 portrait screen); `scale`
// image pixels make one unit, so a mock-up can be looked at at phone size.
struct Image {
    int w, h;
    float scale;
    std::vector<Color> px; // premultiplied
    Image(int w_, int h_, float scale_ = 1.f)
        : w(static_cast<int>(w_ * scale_)), h(static_cast<int>(h_ * scale_)), scale(scale_),
          px(static_cast<std::size_t>(w) * h, Color::Clear()) {}
    void Fill(const Gradient& g) {
        for (int y = 0; y < h; ++y) {
            Color c = g.Evaluate(1.f - static_cast<float>(y) / (h - 1));
            for (int x = 0; x < w; ++x)
                Over(x, y, c);
        }
    }
    void Over(int x, int y, Color c) { // c premultiplied
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        Color& d = px[static_cast<std::size_t>(y) * w + x];
        float k = 1.f - c.a;
        d = {c.r + d.r * k, c.g + d.g * k, c.b + d.b * k, c.a + d.a * k};
    }
    void WriteTo(const std::string& path) const {
        std::vector<std::uint8_t> bytes;
        for (const Color& c : px) {
            Rgba32 t = ToRgba32(c.a > 0 ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : c);
            bytes.insert(bytes.end(), {t.r, t.g, t.b, t.a});
        }
        WritePng(path, w, h, bytes);
    }
};

// Bilinear, premultiplied sample of texture region uv (0..1) at texel space.
Color Sample(const Texture& t, float u, float v) {
    float x = u * t.Width() - 0.5f, y = v * t.Height() - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    Color acc = Color::Clear();
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int xi = std::clamp(x0 + i, 0, t.Width() - 1),
                yj = std::clamp(y0 + j, 0, t.Height() - 1);
            Color c = ToColor(t.GetPixel32(xi, yj));
            float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            acc = {acc.r + c.r * c.a * wgt, acc.g + c.g * c.a * wgt, acc.b + c.b * c.a * wgt,
                   acc.a + c.a * wgt};
        }
    return acc;
}

// Draws a texture region (uv) tinted into the rect (logical units, y down;
// image pixels when `pixels`).
void Blit(Image& img, const Texture& t, UvRect uv, Rect r, Color tint = Color::White(),
          bool pixels = false) {
    if (!pixels) r = {r.x * img.scale, r.y * img.scale, r.width * img.scale, r.height * img.scale};
    for (int y = static_cast<int>(r.y); y < static_cast<int>(std::ceil(r.y + r.height)); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(std::ceil(r.x + r.width)); ++x) {
            float u = uv.u0 + (x + 0.5f - r.x) / r.width * (uv.u1 - uv.u0);
            float v = uv.v0 + (y + 0.5f - r.y) / r.height * (uv.v1 - uv.v0);
            if (u < std::min(uv.u0, uv.u1) || u > std::max(uv.u0, uv.u1) ||
                v < std::min(uv.v0, uv.v1) || v > std::max(uv.v0, uv.v1))
                continue;
            Color c = Sample(t, u, v);
            img.Over(x, y,
                     {c.r * tint.r * tint.a, c.g * tint.g * tint.a, c.b * tint.b * tint.a,
                      c.a * tint.a});
        }
}

void BlitSprite(Image& img, const Sprite& s, Vector2 centre, float heightPx,
                Color tint = Color::White()) {
    float w = heightPx * s.TextureRect().width / s.TextureRect().height;
    Blit(img, *s.GetTexture(), s.Uv(), {centre.x - w / 2, centre.y - heightPx / 2, w, heightPx},
         tint);
}

void BlitSliced(Image& img, const Sprite& s, Rect r, float borderScale, Color tint) {
    // SlicedQuads works y up; the image is y down, so flip the rows.
    for (const SpriteQuad& q : SlicedQuads(s, {0, 0, r.width, r.height}, borderScale)) {
        Rect dst{r.x + q.rect.x, r.y + r.height - q.rect.y - q.rect.height, q.rect.width,
                 q.rect.height};
        Blit(img, *s.GetTexture(), q.uv, dst, tint);
    }
}

void Text(Image& img, Font& font, std::string_view text, float size, Rect r, Color colour,
          HorizontalAlignment h = HorizontalAlignment::Center, bool wrap = false) {
    const float k = img.scale;
    TextLayout l = font.LayoutText(text, size * k, r.width * k, r.height * k, h,
                                   VerticalAlignment::Middle, wrap);
    for (const GlyphQuad& q : l.quads)
        Blit(img, *q.texture, q.uv,
             {r.x * k + q.rect.x, r.y * k + q.rect.y, q.rect.width, q.rect.height}, colour, true);
}

Vector2 TilePosition(int x, int y) {
    if (x == 0) return {};
    int d = y / x, o = y % x;
    float a = 60.f * d * kDeg2Rad, b = (60.f * d + 30.f) * kDeg2Rad;
    return Vector2{std::sin(a), std::cos(a)} * (2.f * x) +
           Vector2{std::cos(b), -std::sin(b)} * (2.f * o);
}

// Every sprite at its own size on a two-tone backdrop (dark left half, light
// right half of each cell), so soft edges and shadows show on both.
void WriteContactSheet(const Art::Library& lib, const std::string& dir) {
    const int cell = 320, cols = 6;
    std::vector<std::string> names = lib.Names();
    const int rows = static_cast<int>((names.size() + cols - 1) / cols);
    Image img(cell * cols, cell * rows);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            img.Over(x, y, (x % cell) < cell / 2 ? Color::Hex(0x1F2758) : Color::Hex(0xC8CCE0));
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto s = lib.Sprite(names[i]);
        const Rect& r = s->TextureRect();
        float k = std::min(1.f, 300.f / std::max(r.width, r.height));
        if (names[i] == "white") k = 40.f;
        Vector2 c{(i % cols) * cell + cell / 2.f, (i / cols) * cell + cell / 2.f};
        BlitSprite(img, *s, c, r.height * k);
    }
    img.WriteTo(dir + "/sheet.png");
}

void WriteMockUp(const Art::Library& lib, const std::string& dir) {
    WriteContactSheet(lib, dir);
    const int W = 540, H = 960;
    const float k = 2.f; // phone size: 1080 x 1920
    Image img(W, H, k);
    Gradient bg = Palette::BackgroundGradient();
    img.Fill(bg);
    // A board of 4 cycles across 7 world units of screen width.
    const int cycles = 4;
    const float unit = W / 7.f, h = 0.5f; // centre height in world units
    const Vector2 centre{W * 0.5f, H * 0.5f};
    auto screen = [&](Vector2 p) {
        return Vector2{centre.x + p.x * h * unit, centre.y - p.y * h * unit};
    };
    auto tile = lib.Sprite(Art::SpriteNames::HexTile);
    auto front = lib.Sprite(Art::SpriteNames::PieceFront),
         back = lib.Sprite(Art::SpriteNames::PieceBack);
    auto glow = lib.Sprite(Art::SpriteNames::HexGlow);
    const float cellPx = 2.f * h * unit; // flat-to-flat height of a cell on screen
    unsigned seed = 7;
    for (int x = 0; x < cycles; ++x)
        for (int y = 0; y < (x == 0 ? 1 : 6 * x); ++y) {
            Vector2 s = screen(TilePosition(x, y));
            BlitSprite(img, *tile, s, cellPx, Palette::Tile);
            if (x == 1 && y == 1) BlitSprite(img, *glow, s, cellPx, Palette::TileGlow);
        }
    for (int x = 0; x < cycles; ++x)
        for (int y = 0; y < (x == 0 ? 1 : 6 * x); ++y) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 5 == 0) continue; // some empty tiles
            Vector2 s = screen(TilePosition(x, y));
            BlitSprite(img, (seed >> 8) % 2 ? *front : *back, s, cellPx);
        }
    auto font = Font::Default(FontStyle::Bold);
    auto regular = Font::Default(FontStyle::Regular);
    // The level panel and the tool buttons.
    BlitSliced(img, *lib.Sprite(Art::SpriteNames::Panel), {90, 40, 360, 110}, 0.5f, Palette::Panel);
    Text(img, *font, "Level 12", 34, {90, 40, 360, 80}, Palette::TextPrimary);
    Text(img, *regular, "\xE2\x98\x85 27", 20, {90, 92, 360, 40}, Palette::Star);
    BlitSprite(img, *lib.Sprite(Art::SpriteNames::RoundButton), {50, 95}, 64, Palette::ButtonQuiet);
    BlitSprite(img, *lib.Sprite(Art::SpriteNames::IconPrevious), {50, 92}, 36, Palette::Icon);
    BlitSprite(img, *lib.Sprite(Art::SpriteNames::RoundButton), {490, 95}, 64,
               Palette::ButtonQuiet);
    BlitSprite(img, *lib.Sprite(Art::SpriteNames::IconNext), {490, 92}, 36, Palette::Icon);
    const std::string_view tools[] = {Art::SpriteNames::IconUndo, Art::SpriteNames::IconRestart,
                                      Art::SpriteNames::IconHint, Art::SpriteNames::IconLevels,
                                      Art::SpriteNames::IconSoundOn};
    for (int i = 0; i < 5; ++i) {
        Vector2 c{W * (i + 1) / 6.f, H - 110.f};
        BlitSprite(img, *lib.Sprite(Art::SpriteNames::RoundButton), c, 80, Palette::ButtonQuiet);
        BlitSprite(img, *lib.Sprite(tools[i]), {c.x, c.y - 3}, 42, Palette::Icon);
    }
    Text(img, *regular, "HINT(3)", 16, {W * 3 / 6.f - 50, H - 62.f, 100, 24},
         Palette::TextSecondary);
    img.WriteTo(dir + "/mockup_board.png");

    // The level complete panel over the dimmed board, and the closing pop-up.
    Image pop = img;
    for (Color& c : pop.px) {
        Color o = Palette::Overlay;
        float k = 1.f - o.a;
        c = {o.r * o.a + c.r * k, o.g * o.a + c.g * k, o.b * o.a + c.b * k, o.a + c.a * k};
    }
    BlitSliced(pop, *lib.Sprite(Art::SpriteNames::Panel), {50, 250, 440, 440}, 0.6f,
               Palette::Panel);
    Text(pop, *font, "Level 12", 40, {50, 280, 440, 60}, Palette::TextPrimary);
    for (int i = 0; i < 3; ++i) {
        auto star = lib.Sprite(i < 2 ? Art::SpriteNames::StarFilled : Art::SpriteNames::StarEmpty);
        BlitSprite(pop, *star, {270.f + (i - 1) * 100.f, 400.f - (i == 1 ? 16.f : 0.f)},
                   i == 1 ? 100 : 84);
    }
    BlitSliced(pop, *lib.Sprite(Art::SpriteNames::Button), {130, 490, 280, 88}, 0.55f,
               Palette::ButtonAccent);
    Text(pop, *font, "Next(3)", 30, {130, 490, 280, 80}, Palette::TextOnAccent);
    BlitSliced(pop, *lib.Sprite(Art::SpriteNames::Button), {180, 590, 180, 70}, 0.45f,
               Palette::ButtonQuiet);
    BlitSprite(pop, *lib.Sprite(Art::SpriteNames::IconRestart), {270, 622}, 36, Palette::Icon);
    pop.WriteTo(dir + "/mockup_complete.png");

    Image msg = pop;
    BlitSliced(msg, *lib.Sprite(Art::SpriteNames::Panel), {40, 300, 460, 340}, 0.6f,
               Palette::PanelHeader);
    Text(msg, *font, "Congratulation!", 34, {60, 320, 420, 60}, Palette::TextPrimary);
    Text(msg, *regular, "You have completed all levels.More levels will coming soon.", 22,
         {80, 380, 380, 110}, Palette::TextSecondary, HorizontalAlignment::Center, true);
    BlitSliced(msg, *lib.Sprite(Art::SpriteNames::Button), {70, 520, 190, 80}, 0.5f,
               Palette::ButtonQuiet);
    Text(msg, *font, "Exit", 26, {70, 520, 190, 72}, Palette::TextPrimary);
    BlitSliced(msg, *lib.Sprite(Art::SpriteNames::Button), {280, 520, 190, 80}, 0.5f,
               Palette::ButtonAccent);
    Text(msg, *font, "Ok", 26, {280, 520, 190, 72}, Palette::TextOnAccent);
    msg.WriteTo(dir + "/mockup_popup.png");

    // Text at the sizes the screens use, on the panel colour, at 1:1.
    Image type(W, 330, 1.f);
    for (Color& c : type.px)
        c = Palette::Panel;
    float y = 6.f;
    for (float size : {14.f, 18.f, 21.f, 27.f, 34.f, 41.f, 60.f}) {
        Text(type, size > 30 ? *font : *regular, "Level 12 \xE2\x98\x85 Next(3) Congratulation!",
             size, {8, y, W - 16.f, size * 1.2f}, Palette::TextPrimary, HorizontalAlignment::Left);
        y += size * 1.25f;
    }
    type.WriteTo(dir + "/mockup_text.png");

    // The level select grid.
    Image grid(W, H, k);
    grid.Fill(bg);
    Text(grid, *font, "Levels", 40, {0, 40, W, 70}, Palette::TextPrimary);
    BlitSprite(grid, *lib.Sprite(Art::SpriteNames::IconBack), {50, 75}, 40, Palette::Icon);
    for (int i = 0; i < 20; ++i) {
        float x = 40 + (i % 4) * 118.f, y = 140 + (i / 4) * 140.f;
        bool locked = i >= 9;
        BlitSliced(grid, *lib.Sprite(Art::SpriteNames::Card), {x, y, 104, 124}, 0.5f,
                   i == 8 ? Palette::LevelTileCurrent : Palette::LevelTile);
        Text(grid, *font, std::to_string(i + 1), 34, {x, y + 8, 104, 64}, Palette::TextPrimary);
        for (int s = 0; s < 3; ++s) {
            bool earned = !locked && s < (i * 7 % 4);
            auto star =
                lib.Sprite(earned ? Art::SpriteNames::StarFilled : Art::SpriteNames::StarEmpty);
            BlitSprite(grid, *star, {x + 52 + (s - 1) * 28.f, y + 92}, 26);
        }
        if (locked) {
            BlitSliced(grid, *lib.Sprite(Art::SpriteNames::Card), {x, y, 104, 124}, 0.5f,
                       Palette::LockOverlay);
            BlitSprite(grid, *lib.Sprite(Art::SpriteNames::IconLock), {x + 52, y + 58}, 48,
                       Color{1, 1, 1, 0.85f});
        }
    }
    grid.WriteTo(dir + "/mockup_levels.png");
}

} // namespace

TEST(ArtLibrary, HoldsEveryNamedSpriteAndRejectsOthers) {
    Art::Library lib;
    const std::string_view expected[] = {
        "hex_tile",    "hex_glow",      "piece_front",    "piece_back",   "piece_shadow",
        "panel",       "card",          "button",         "pill",         "button_round",
        "star_filled", "star_empty",    "soft_circle",    "circle",       "ring",
        "white",       "icon_undo",     "icon_redo",      "icon_restart", "icon_hint",
        "icon_levels", "icon_sound_on", "icon_sound_off", "icon_next",    "icon_previous",
        "icon_lock",   "icon_back",     "icon_close",     "icon_more",    "icon_play",
        "icon_check",  "icon_help",     "focus_outline",  "icon_settings"};
    EXPECT_EQ(lib.Names().size(), std::size(expected));
    for (std::string_view name : expected) {
        ASSERT_TRUE(lib.Has(name)) << name;
        auto s = lib.Sprite(name);
        EXPECT_EQ(s->Name(), name);
        EXPECT_GT(s->GetTexture()->Revision(), 0u) << name << " is applied";
    }
    EXPECT_THROW(lib.Sprite("no_such_sprite"), InvalidArgumentError);
    // The sliced sprites can stretch: their borders leave a middle.
    for (std::string_view name : {"panel", "card", "button", "pill"}) {
        auto s = lib.Sprite(name);
        EXPECT_FALSE(s->Border().IsZero()) << name;
        EXPECT_LT(s->Border().left + s->Border().right, s->TextureRect().width) << name;
        EXPECT_LT(s->Border().bottom + s->Border().top, s->TextureRect().height) << name;
    }
    EXPECT_EQ(&Art::Library::Shared(), &Art::Library::Shared());
    Art::Library::ResetShared();
}

TEST(ArtLibrary, ASpriteGetsItsTexelsWhenReadAsTheArtPaintsThem) {
    Art::Library lib;
    // Painted ahead or not, no texture holds texels before it is read.
    for (const std::string& name : lib.Names())
        EXPECT_FALSE(lib.Sprite(name)->GetTexture()->HoldsPixels()) << name;
    const struct {
        std::string_view name;
        std::shared_ptr<Texture> painted;
    } cases[] = {{Art::SpriteNames::HexTile, Art::HexTile()},
                 {Art::SpriteNames::Panel, Art::Panel().paint()},
                 {Art::SpriteNames::Pill, Art::Pill().paint()},
                 {Art::SpriteNames::StarFilled, Art::StarFilled()},
                 {Art::SpriteNames::IconHint, Art::Icon(Art::IconKind::Hint)},
                 {Art::SpriteNames::White, Art::White()}};
    for (const auto& c : cases) {
        const Texture& held = *lib.Sprite(c.name)->GetTexture();
        ASSERT_EQ(held.Width(), c.painted->Width()) << c.name;
        ASSERT_EQ(held.Height(), c.painted->Height()) << c.name;
        EXPECT_TRUE(std::equal(held.Pixels().begin(), held.Pixels().end(),
                               c.painted->Pixels().begin(), c.painted->Pixels().end()))
            << c.name;
    }
    EXPECT_FALSE(lib.Sprite(Art::SpriteNames::IconLock)->GetTexture()->HoldsPixels())
        << "what was not read holds nothing";
}

// The art is painted in code from nothing but its own figures (no clock, no
// random draw, no state left from an earlier library): a second library
// paints every sprite texel for texel as the first did.
TEST(ArtLibrary, TwoLibrariesPaintTheSamePixels) {
    Art::Library a, b;
    for (const std::string& name : a.Names()) {
        const Texture& ta = TextureOf(a, name);
        const Texture& tb = TextureOf(b, name);
        ASSERT_TRUE(std::equal(ta.Pixels().begin(), ta.Pixels().end(), tb.Pixels().begin(),
                               tb.Pixels().end()))
            << name;
    }
}

TEST(ArtLibrary, EdgesAreAntiAliased) {
    Art::Library lib;
    for (const std::string& name : lib.Names()) {
        if (name == "white") continue;
        const Texture& t = TextureOf(lib, name);
        int partial = 0, solid = 0;
        for (Rgba32 texel : t.Pixels()) {
            if (texel.a > 0 && texel.a < 255) ++partial;
            if (texel.a == 255) ++solid;
        }
        EXPECT_GT(partial, t.Width() / 2) << name << " has soft edges";
        if (name != "soft_circle" && name != "hex_glow" && name != "piece_shadow" &&
            name != "star_empty") {
            EXPECT_GT(solid, 0) << name << " has a solid body";
        }
    }
    // Fully transparent texels carry the colour the art fades into, so
    // filtering never darkens a white icon's edge or lightens a shadow's.
    struct Matte {
        const char* name;
        std::uint8_t value;
    } mattes[] = {
        {"icon_close", 255}, {"ring", 255}, {"hex_glow", 255}, {"panel", 0}, {"piece_front", 0}};
    for (const Matte& m : mattes) {
        for (Rgba32 texel : TextureOf(lib, m.name).Pixels()) {
            if (texel.a == 0) {
                ASSERT_EQ(texel, (Rgba32{m.value, m.value, m.value, 0})) << m.name;
            }
        }
    }
}

TEST(ArtLibrary, TilesAreFlatToppedCells) {
    Art::Library lib;
    auto tile = lib.Sprite("hex_tile");
    const Texture& t = *tile->GetTexture();
    EXPECT_EQ(t.Width(), Art::kTileWidth);
    EXPECT_EQ(t.Height(), Art::kTileHeight);
    EXPECT_NEAR(static_cast<float>(t.Width()) / t.Height(), 2.f / std::sqrt(3.f), 0.01f);
    // At scale 1 a cell is 2 world units from flat side to flat side: the
    // distance between neighbouring centres on a board with centre height 1.
    EXPECT_FLOAT_EQ(tile->Bounds().Size().y, 2.f);
    const int cx = t.Width() / 2, cy = t.Height() / 2;
    const int edge = static_cast<int>(cy * Art::kTileFill);
    // Flat top: just inside the top edge the tile is solid across its middle
    // and at a quarter of the width; a pointy top would be empty there.
    EXPECT_EQ(t.GetPixel32(cx, cy - edge + 3).a, 255);
    EXPECT_EQ(t.GetPixel32(cx - edge / 2, cy - edge + 3).a, 255);
    // Corners left and right on the middle row.
    EXPECT_EQ(t.GetPixel32(cx - edge, cy).a, 255);
    EXPECT_LT(t.GetPixel32(cx, 1).a, 40) << "the gap between tiles";
    // Flat, part of the board rather than a button: no bright rim against a
    // dark one (a sunken cell's edges differ only a little), and no shadow
    // under the tile in the gap below it.
    const int upper = t.GetPixel32(cx, cy - edge + 4).r, lower = t.GetPixel32(cx, cy + edge - 4).r;
    EXPECT_LT(std::abs(upper - lower), 30) << upper << " against " << lower;
    EXPECT_LT(t.GetPixel32(cx, t.Height() - 2).a, 10) << "a shadow under the tile";
}

TEST(ArtLibrary, PieceFacesDifferInLightAndPatternNotOnlyHue) {
    // Seen in greyscale, as without any colour vision, the faces must still
    // differ: the gold is light with a dark sun, the blue dark with a light ring.
    Art::Library lib;
    const Texture& front = TextureOf(lib, "piece_front");
    const Texture& back = TextureOf(lib, "piece_back");
    const int size = front.Width();
    const float c = size * 0.5f, radius = c * Art::kPieceFill;
    auto at = [&](const Texture& t, float r) {
        return Luminance(t.GetPixel32(static_cast<int>(c), static_cast<int>(c - r)));
    };
    float difference = 0.f;
    int count = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (std::hypot(x + 0.5f - c, y + 0.5f - c) > radius * 0.9f) continue;
            difference +=
                std::fabs(Luminance(front.GetPixel32(x, y)) - Luminance(back.GetPixel32(x, y)));
            ++count;
        }
    }
    EXPECT_GT(difference / count, 0.25f) << "the faces differ in lightness across the disc";
    // The plain faces, between glyph and rim.
    const float plain = radius * 0.75f;
    EXPECT_GT(at(front, plain), at(back, plain) + 0.25f) << "the gold is the light face";
    // The glyphs run against their faces: a dark core on the gold, a light
    // ring on the blue.
    EXPECT_LT(at(front, 0.f), at(front, plain) - 0.2f);
    EXPECT_GT(at(back, radius * 0.4f), at(back, plain) + 0.3f);
    EXPECT_LT(at(back, 0.f), at(back, radius * 0.4f) - 0.3f) << "the ring is hollow";
}

TEST(ArtLibrary, PieceFacesSurviveTheTurnsAFlipLeaves) {
    // A flip can leave the back face turned by any multiple of 60 degrees:
    // both faces must look the same after such a turn.
    Art::Library lib;
    for (std::string_view name : {"piece_front", "piece_back"}) {
        const Texture& t = TextureOf(lib, name);
        const float c = t.Width() * 0.5f;
        float worst = 0.f;
        for (int y = 0; y < t.Height(); y += 3) {
            for (int x = 0; x < t.Width(); x += 3) {
                float dx = x + 0.5f - c, dy = y + 0.5f - c;
                float ang = 60.f * kDeg2Rad;
                int rx = static_cast<int>(std::floor(c + dx * std::cos(ang) - dy * std::sin(ang)));
                int ry = static_cast<int>(std::floor(c + dx * std::sin(ang) + dy * std::cos(ang)));
                if (rx < 0 || ry < 0 || rx >= t.Width() || ry >= t.Height()) continue;
                worst += std::fabs(t.GetPixel32(x, y).a - t.GetPixel32(rx, ry).a) / 255.f +
                         std::fabs(Luminance(t.GetPixel32(x, y)) - Luminance(t.GetPixel32(rx, ry)));
            }
        }
        float perTexel = worst / ((t.Width() / 3.f) * (t.Height() / 3.f));
        EXPECT_LT(perTexel, 0.01f) << name;
    }
}

TEST(ArtLibrary, WritesPngsWhenAsked) {
    const char* dir = std::getenv("OBVERSE_ART_DIR");
    if (dir == nullptr) GTEST_SKIP() << "set OBVERSE_ART_DIR to write the art";
    std::filesystem::create_directories(dir);
    Art::Library lib;
    for (const std::string& name : lib.Names())
        ASSERT_TRUE(
            WritePng(std::string(dir) + "/" + name + ".png", *lib.Sprite(name)->GetTexture()));
    WriteMockUp(lib, dir);
}
