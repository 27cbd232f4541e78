// engine/render/font.h: a TrueType font (read with stb_truetype), its glyph
// atlas and the layout of a text into glyph quads inside a rectangle.
//
// Glyphs are baked per pixel-size bucket, so text is drawn from bitmaps made
// at (or a little above) its own size and stays crisp. The atlas is a list of
// fixed-size pages: a page never moves or resizes, so the UVs of a layout stay
// valid for the font's life; a page's revision rises when glyphs are added.
//
// Layout space: pixels of the layout rectangle, x right from its left edge and
// y DOWN from its top edge (as text is read). A quad's rect.x, rect.y is its
// top-left corner.
#pragma once

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's two faces: Regular is DejaVu Sans, plain and legible for small
// text; Bold is the display face, Quicksand Bold (rounded, from Debian's
// fonts-quicksand, under the SIL Open Font License 1.1), for titles and
// buttons.
enum class FontStyle { Regular, Bold };
enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// What a text does when it does not fit its rectangle at its size. Fit: it
// shrinks (down to a floor), then breaks onto more lines, then is cut short
// with an ellipsis, in that order. Scroll: a one-line field (a code being
// typed) shrinks to the floor and then shows its end, where the caret is,
// cut at the rectangle's left edge.
enum class TextOverflow { Fit, Scroll };

struct TextFit {
    float minPixelSize = 0.f; // the floor it shrinks to; at or above the size: no shrinking
    bool wrap = true;         // it may break lines at spaces
    TextOverflow overflow = TextOverflow::Fit;
};

struct GlyphQuad {
    Rect rect; // layout space, y down; rect.y is the top edge
    UvRect uv;
    std::shared_ptr<Texture> texture; // the atlas page holding the glyph
    char32_t codepoint = 0;
    int line = 0;
};

struct TextLine {
    float x = 0.f;        // where the pen starts
    float width = 0.f;    // advance width, trailing spaces left out
    float baseline = 0.f; // y of the baseline
    int firstQuad = 0;
    int quadCount = 0;
    std::size_t firstChar = 0; // index into the decoded code points
    std::size_t charCount = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    float pixelSize = 0.f;
    float ascent = 0.f;     // above the baseline
    float descent = 0.f;    // below the baseline, as a positive distance
    float lineHeight = 0.f; // baseline to baseline
    Rect bounds;            // the block of lines in layout space (y down, bounds.y its top)
    Rect ink;               // the union of the glyph quads: what is really drawn
    bool cut = false;       // an ellipsis stands for text that did not fit
    bool scrolled = false;  // a scrolled field's start lies beyond its left edge
};

class Font {
    struct Private {};

public:
    // A page holds a screen's worth of text at phone sizes; a bigger screen
    // or more text adds pages rather than making every page costly.
    static constexpr int kAtlasPageSize = 512;
    static constexpr int kMaxBucket = 256;

    // Reads a .ttf file; nullptr, with an error log line, when it cannot be
    // read or parsed.
    static std::shared_ptr<Font> Load(const std::string& path);
    static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> data, std::string name);

    // DejaVu Sans, or Quicksand Bold for the bold style, from the system font
    // folders; a build may name other folders with OBVERSE_FONT_DIR and
    // OBVERSE_DISPLAY_FONT_DIR (the web build embeds its fonts).
    static std::string DefaultPath(FontStyle style);
    // The default font of a style, loaded once and shared; nullptr when missing.
    static std::shared_ptr<Font> Default(FontStyle style = FontStyle::Regular);
    // Forgets the shared default fonts (and with them their atlases).
    static void ResetDefaults();

    Font(Private, std::vector<std::uint8_t> data, std::string name);
    // A font on the read-only mapping of its file, which it unmaps when it goes.
    Font(Private, const std::uint8_t* mapped, std::size_t size, std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }

    // Lays `text` (UTF-8) out at `pixelSize` (the em size in pixels) in a
    // rectangle of `width` x `height`. Lines break at '\n'; with `wrap` they
    // also break at the last space that keeps them within `width`, and a word
    // wider than the whole width is broken between letters. Text that does
    // not fit the height overflows it, aligned as asked.
    TextLayout LayoutText(std::string_view text, float pixelSize, float width, float height,
                          HorizontalAlignment horizontal = HorizontalAlignment::Left,
                          VerticalAlignment vertical = VerticalAlignment::Top, bool wrap = false);

    // Lays `text` out inside the rectangle as `fit` says: at `pixelSize`
    // when it fits there on its lines as written; else at the largest size
    // down to the floor that does; else wrapped at spaces, at the largest
    // such size that fits; else at the floor with as many lines as the
    // height holds, the last one cut with an ellipsis. Words are never broken
    // between letters: a word too wide is cut short. The ink stays inside the
    // rectangle.
    TextLayout LayoutFitted(std::string_view text, float pixelSize, float width, float height,
                            HorizontalAlignment horizontal, VerticalAlignment vertical,
                            const TextFit& fit);

    // The advance width of one line of text, without layout.
    float MeasureWidth(std::string_view text, float pixelSize);
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;
    float LineHeight(float pixelSize) const;
    bool HasGlyph(char32_t codepoint) const;

    // The pixel size glyphs are baked at for text of `pixelSize`.
    static int BucketFor(float pixelSize);
    const std::vector<std::shared_ptr<Texture>>& AtlasPages() const { return _pages; }
    std::size_t CachedGlyphCount() const;

private:
    struct Impl;
    struct BakedGlyph;
    const BakedGlyph& Glyph(int glyphIndex, int bucket, bool& atlasChanged);
    // LayoutText with lines broken to fit `wrapWidth` rather than the width.
    TextLayout LayoutLines(std::string_view text, float pixelSize, float width, float height,
                           HorizontalAlignment horizontal, VerticalAlignment vertical, bool wrap,
                           float wrapWidth);
    bool Place(int width, int height, int& page, int& x, int& y);

    std::string _name;
    void Start();

    std::unique_ptr<Impl> _impl;
    std::vector<std::shared_ptr<Texture>> _pages;
};

} // namespace engine
