#include "engine/render/font.h"

#include "engine/core/log.h"
#include "engine/render/utf8.h"
#include "engine/storage/atomic_file.h"
#include "engine/text/catalogue.h"

#include <fmt/format.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifndef OBVERSE_FONT_DIR
#define OBVERSE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif
#ifndef OBVERSE_DISPLAY_FONT_DIR
#define OBVERSE_DISPLAY_FONT_DIR "/usr/share/fonts/truetype/quicksand"
#endif

namespace engine {

namespace {

// The shared defaults, one per style; ResetDefaults empties them.
std::array<std::shared_ptr<Font>, 2>& Defaults() {
    static std::array<std::shared_ptr<Font>, 2> fonts;
    return fonts;
}

// The catalogue's revision the bold face was chosen for.
int& BoldCheckedAt() {
    static int revision = -1;
    return revision;
}

// Glyphs sit one texel apart from each other and the page edge, so linear
// filtering of one never picks up its neighbour.
constexpr int kPadding = 1;

} // namespace

// One glyph at one bucket size. x and y are the bitmap's top-left texel in its page. A record
// without a page is cached too, so a blank glyph is looked at once and then only advances the pen.
struct Font::BakedGlyph {
    int page = -1; // -1: nothing to draw (a space)
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0; // bitmap top-left from the pen, bucket pixels, y down
};

// The bytes live either in data or in the mapping, never both. info points into them, so they must
// stay unchanged and in place until the Impl goes.
struct Font::Impl {
    std::vector<std::uint8_t> data;       // the font's bytes, read into memory
    const std::uint8_t* mapped = nullptr; // or mapped from its file
    std::size_t mappedSize = 0;
    ~Impl();
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0; // font units; descent negative
    // Keyed by bucket and glyph index together, so the same letter at two buckets has two bitmaps.
    std::unordered_map<std::uint64_t, BakedGlyph> glyphs;
    // Independent of size. Code points the font lacks are kept as well, with index 0.
    std::unordered_map<char32_t, int> glyphIndex;
    std::vector<std::uint8_t> scratch;
    // Shelf packing of the newest page.
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;

    // The size is that of the em square, not of ascent plus descent: with 2048 units to the em, 16
    // px gives a scale of 16 / 2048 = 0.0078125.
    float Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }
};

std::shared_ptr<Font> Font::Load(const std::string& path) {
#ifndef __EMSCRIPTEN__
    // Mapped rather than read: a start does not wait for the whole file to be
    // copied, and only the pages of the glyphs drawn are ever loaded, as
    // clean pages of the file rather than memory of the game's own.
    if (int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat st {};
        void* mapped = MAP_FAILED;
        if (::fstat(fd, &st) == 0 && st.st_size > 0)
            mapped = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE,
                            fd, 0);
        ::close(fd);
        if (mapped != MAP_FAILED) {
            auto font = std::make_shared<Font>(Private{}, static_cast<const std::uint8_t*>(mapped),
                                               static_cast<std::size_t>(st.st_size), path);
            if (font->_impl) return font;
            Log::Error(fmt::format("Could not read font {}", path));
            return nullptr;
        }
    }
#endif
    // Read without the C++ streams, which would bring the library's whole
    // locale machinery into the phone's download.
    FileContents file = AtomicFile::Read(path);
    if (file.status != ReadStatus::Ok) {
        Log::Error(fmt::format("Could not open font {}", path));
        return nullptr;
    }
    return FromMemory(std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end()), path);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> data, std::string name) {
    auto font = std::make_shared<Font>(Private{}, std::move(data), std::move(name));
    // A constructor cannot return failure, so a null _impl is how Start reports it. Such a font
    // must not leave the loaders, since measuring and layout use _impl unchecked.
    if (!font->_impl) {
        // The name argument has been moved from by now; the font's copy is the one to print.
        Log::Error(fmt::format("Could not read font {}", font->_name));
        return nullptr;
    }
    return font;
}

Font::Font(Private, std::vector<std::uint8_t> data, std::string name)
    : _name(std::move(name)), _impl(std::make_unique<Impl>()) {
    _impl->data = std::move(data);
    Start();
}

Font::Font(Private, const std::uint8_t* mapped, std::size_t size, std::string name)
    : _name(std::move(name)), _impl(std::make_unique<Impl>()) {
    _impl->mapped = mapped;
    _impl->mappedSize = size;
    Start();
}

Font::Impl::~Impl() {
#ifndef __EMSCRIPTEN__
    if (mapped) ::munmap(const_cast<std::uint8_t*>(mapped), mappedSize);
#endif
}

// Runs last in both constructors, once the bytes are in their final place, because stb_truetype
// keeps the pointer it is given.
void Font::Start() {
    const unsigned char* bytes = _impl->mapped ? _impl->mapped : _impl->data.data();
    const std::size_t size = _impl->mapped ? _impl->mappedSize : _impl->data.size();
    // Index 0 takes the first font of a collection, or the font itself in a plain file. No bytes
    // at all counts as a failure before stb_truetype reads a header.
    int offset = size == 0 ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&_impl->info, bytes, offset)) {
        _impl.reset();
        return;
    }
    stbtt_GetFontVMetrics(&_impl->info, &_impl->ascent, &_impl->descent, &_impl->lineGap);
}

// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
Font::~Font() = default;

std::string Font::DefaultPath(FontStyle style) {
    if (style == FontStyle::Bold)
        return fmt::format("{}/Quicksand-Bold.ttf", OBVERSE_DISPLAY_FONT_DIR);
    return fmt::format("{}/DejaVuSans.ttf", OBVERSE_FONT_DIR);
}

std::shared_ptr<Font> Font::Default(FontStyle style) {
    auto& slot = Defaults()[style == FontStyle::Bold ? 1 : 0];
    if (style == FontStyle::Bold) {
        // The display face draws Latin only: a language it cannot write (its
        // own name tells) sets its titles in DejaVu Sans Bold instead.
        int& checkedRevision = BoldCheckedAt();
        if (!slot || checkedRevision != Catalogue::Revision()) {
            checkedRevision = Catalogue::Revision();
            slot = Load(DefaultPath(style));
            const std::string sample = Catalogue::Text("language.name");
            bool drawn = slot != nullptr;
            for (char32_t c : DecodeUtf8(sample))
                drawn = drawn && slot->HasGlyph(c);
            if (!drawn) {
                auto fallback = Load(fmt::format("{}/DejaVuSans-Bold.ttf", OBVERSE_FONT_DIR));
                if (fallback) slot = fallback;
            }
        }
    }
    if (!slot) slot = Load(DefaultPath(style));
    return slot;
}

void Font::ResetDefaults() {
    Defaults() = {};
    BoldCheckedAt() = -1;
}

float Font::Ascent(float pixelSize) const {
    return static_cast<float>(_impl->ascent) * _impl->Scale(pixelSize);
}
float Font::Descent(float pixelSize) const {
    return static_cast<float>(-_impl->descent) * _impl->Scale(pixelSize);
}
float Font::LineHeight(float pixelSize) const {
    // Descent is negative, so subtracting it adds. Ascent 1800, descent -400 and gap 100 at a
    // scale of 0.01 put baselines 23 px apart.
    return static_cast<float>(_impl->ascent - _impl->descent + _impl->lineGap) *
           _impl->Scale(pixelSize);
}

bool Font::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's missing-glyph shape. The question goes straight to the font and leaves
    // the index cache alone.
    return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint)) != 0;
}

int Font::BucketFor(float pixelSize) {
    // Rounding up means bitmaps are shrunk rather than enlarged, except past kMaxBucket, where
    // larger text stretches the biggest bitmaps.
    int size = static_cast<int>(std::ceil(pixelSize));
    if (size <= 1) return 1;
    if (size >= kMaxBucket) return kMaxBucket;
    // Exact sizes up to 16 px, then steps that double with each octave: a
    // bucket is at most about an eighth above the size asked for.
    int step = 1;
    while (step * 16 < size)
        step *= 2;
    // Rounds up to a multiple of the step: 17 has step 2 and gives 18, 33 has step 4 and gives 36,
    // 100 has step 8 and gives 104.
    return (size + step - 1) / step * step;
}

std::size_t Font::CachedGlyphCount() const {
    return _impl->glyphs.size();
}

// Finds room for a bitmap by filling shelves from left to right and top to bottom, opening a page
// when the newest is full. Older pages are not searched again. On false the output arguments are
// untouched.
bool Font::Place(int width, int height, int& page, int& x, int& y) {
    Impl& im = *_impl;
    // The added texel is the gap to the right and below; the gap on the left and top comes from
    // starting at kPadding. A first glyph 10 wide covers columns 1 to 10, and the next starts at
    // 12.
    int w = width + kPadding, h = height + kPadding;
    // Too big even for an empty page: at 512 texels a side, 510 is the largest width or height
    // that fits.
    if (w + kPadding > kAtlasPageSize || h + kPadding > kAtlasPageSize) return false;
    // The shelf is full, so the next one starts below its tallest glyph.
    if (_pages.empty() || im.shelfX + w > kAtlasPageSize) {
        im.shelfX = kPadding;
        im.shelfY += im.shelfHeight;
        im.shelfHeight = 0;
    }
    // Checked for each glyph, not just for new shelves: a taller glyph joining a shelf can run
    // past the page bottom where its shorter neighbours did not.
    if (_pages.empty() || im.shelfY + h > kAtlasPageSize) {
        auto texture = Texture::Create(kAtlasPageSize, kAtlasPageSize);
        texture->SetFilter(TextureFilter::Linear);
        texture->SetWrapMode(TextureWrapMode::Clamp);
        // White everywhere, coverage in alpha: a tint colours the text, and
        // filtering at glyph edges never darkens it.
        for (Rgba32& texel : texture->Pixels())
            texel = {255, 255, 255, 0};
        _pages.push_back(std::move(texture));
        im.shelfX = kPadding;
        im.shelfY = kPadding;
        im.shelfHeight = 0;
    }
    page = static_cast<int>(_pages.size()) - 1;
    x = im.shelfX;
    y = im.shelfY;
    im.shelfX += w;
    im.shelfHeight = std::max(im.shelfHeight, h);
    return true;
}

// Returns the cached glyph or bakes it. atlasChanged is only ever set to true here, so one flag
// can gather the changes of a whole layout.
const Font::BakedGlyph& Font::Glyph(int glyphIndex, int bucket, bool& atlasChanged) {
    Impl& im = *_impl;
    // The bucket fills the upper 32 bits and the glyph index the lower, so no two pairs share a
    // key.
    std::uint64_t key =
        (static_cast<std::uint64_t>(bucket) << 32) | static_cast<std::uint32_t>(glyphIndex);
    auto it = im.glyphs.find(key);
    if (it != im.glyphs.end()) return it->second;

    BakedGlyph glyph;
    float scale = im.Scale(static_cast<float>(bucket));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen on the baseline with y down, so y0 is negative for a glyph
    // that rises above it.
    stbtt_GetGlyphBitmapBox(&im.info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // The order matters: a blank glyph stops at the size test and takes no room in the atlas.
    if (w > 0 && h > 0 && Place(w, h, glyph.page, glyph.x, glyph.y)) {
        glyph.width = w;
        glyph.height = h;
        glyph.offsetX = x0;
        glyph.offsetY = y0;
        im.scratch.assign(static_cast<std::size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&im.info, im.scratch.data(), w, h, w, scale, scale, glyphIndex);
        Texture& page = *_pages[glyph.page];
        std::span<Rgba32> texels = page.Pixels();
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                std::size_t at = static_cast<std::size_t>(glyph.y + row) * kAtlasPageSize +
                                 static_cast<std::size_t>(glyph.x + col);
                // Only alpha is written; the white that Place put in the colour channels stays.
                texels[at].a = im.scratch[static_cast<std::size_t>(row) * w + col];
            }
        }
        atlasChanged = true;
    } else {
        glyph.page = -1;
    }
    // An unordered_map does not move its elements when it grows, so the returned reference stays
    // good while later glyphs are added.
    return im.glyphs.emplace(key, glyph).first->second;
}

namespace {

// The text decoded and measured once: each code point's glyph, its advance
// and the kerning between it and the code point before it.
struct Measured {
    std::u32string cps;
    std::vector<int> glyphs;
    std::vector<float> advance;
    std::vector<float> kern;

    // Width of the code points from begin up to, not including, end. The first one's kerning is
    // left out, as it belongs to a pair split by the line start: advances 10 and 8 with kerning -2
    // between them give 16.
    float Width(std::size_t begin, std::size_t end) const {
        float w = 0.f;
        for (std::size_t i = begin; i < end; ++i)
            w += advance[i] + (i > begin ? kern[i] : 0.f);
        return w;
    }
};

int GlyphIndex(const stbtt_fontinfo& info, std::unordered_map<char32_t, int>& cache, char32_t cp) {
    auto it = cache.find(cp);
    if (it != cache.end()) return it->second;
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    cache.emplace(cp, index);
    return index;
}

// Measures at the scale of the size asked for, not of its bucket, so widths grow smoothly while
// bitmaps change in steps.
Measured MeasureText(const stbtt_fontinfo& info, std::unordered_map<char32_t, int>& cache,
                     std::string_view text, float scale) {
    Measured m;
    m.cps = DecodeUtf8(text);
    const std::size_t n = m.cps.size();
    m.glyphs.resize(n);
    m.advance.resize(n);
    m.kern.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        char32_t& c = m.cps[i];
        // Changed in the stored text too, so line breaking and trimming treat a tab as a space.
        if (c == U'\t') c = U' ';
        // Keeps the zeros from resize: a line break has no width, and its glyph 0 must not be
        // kerned against, hence the test further down.
        if (c == U'\n') continue;
        int g = GlyphIndex(info, cache, c);
        m.glyphs[i] = g;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, g, &advance, &bearing);
        m.advance[i] = static_cast<float>(advance) * scale;
        if (i > 0 && m.cps[i - 1] != U'\n')
            m.kern[i] =
                static_cast<float>(stbtt_GetGlyphKernAdvance(&info, m.glyphs[i - 1], g)) * scale;
    }
    return m;
}

// Half-open: end is one past the last code point of the line.
struct Range {
    std::size_t begin, end;
};

// Greedy line breaking: a line takes words while they fit; the break goes at
// the last space of the line (the spaces themselves are dropped), or, when a
// single word is wider than the whole line, between two letters (unless
// `breakWords` is off: then the word runs past the width on a line of its
// own).
std::vector<Range> BreakLines(const Measured& m, float width, bool wrap, bool breakWords = true) {
    std::vector<Range> lines;
    const std::size_t n = m.cps.size();
    std::size_t start = 0;
    std::size_t lastSpace = std::u32string::npos;
    bool ink = false; // whether the line has a non-space yet
    float pen = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = m.cps[i];
        if (c == U'\n') {
            lines.push_back({start, i});
            start = i + 1;
            lastSpace = std::u32string::npos;
            ink = false;
            pen = 0.f;
            continue;
        }
        float step = m.advance[i] + (i > start ? m.kern[i] : 0.f);
        if (wrap && c != U' ' && ink && pen + step > width + 1e-3f &&
            (breakWords || lastSpace != std::u32string::npos)) {
            if (lastSpace != std::u32string::npos) {
                lines.push_back({start, lastSpace});
                start = lastSpace + 1;
                while (start < i && m.cps[start] == U' ')
                    ++start;
            } else {
                lines.push_back({start, i});
                start = i;
            }
            lastSpace = std::u32string::npos;
            pen = m.Width(start, i);
            step = m.advance[i] + (i > start ? m.kern[i] : 0.f);
            if (breakWords && start < i && pen + step > width + 1e-3f) {
                // What is left of the word still does not fit: break inside it.
                lines.push_back({start, i});
                start = i;
                pen = 0.f;
                step = m.advance[i];
            }
        }
        if (c == U' ') {
            if (ink) lastSpace = i;
        } else {
            ink = true;
        }
        pen += step;
    }
    lines.push_back({start, n});
    return lines;
}

Rect InkOf(const std::vector<GlyphQuad>& quads) {
    if (quads.empty()) return {};
    float x0 = quads.front().rect.x, y0 = quads.front().rect.y;
    float x1 = x0, y1 = y0;
    for (const GlyphQuad& q : quads) {
        x0 = std::min(x0, q.rect.x);
        y0 = std::min(y0, q.rect.y);
        x1 = std::max(x1, q.rect.x + q.rect.width);
        y1 = std::max(y1, q.rect.y + q.rect.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

TextLayout Font::LayoutText(std::string_view text, float pixelSize, float width, float height,
                            HorizontalAlignment horizontal, VerticalAlignment vertical, bool wrap) {
    return LayoutLines(text, pixelSize, width, height, horizontal, vertical, wrap, width);
}

TextLayout Font::LayoutLines(std::string_view text, float pixelSize, float width, float height,
                             HorizontalAlignment horizontal, VerticalAlignment vertical, bool wrap,
                             float wrapWidth) {
    TextLayout layout;
    layout.pixelSize = pixelSize;
    if (!(pixelSize > 0.f)) return layout;
    Impl& im = *_impl;
    const float scale = im.Scale(pixelSize);
    layout.ascent = Ascent(pixelSize);
    layout.descent = Descent(pixelSize);
    layout.lineHeight = LineHeight(pixelSize);

    Measured m = MeasureText(im.info, im.glyphIndex, text, scale);
    if (m.cps.empty()) return layout;

    std::vector<Range> ranges = BreakLines(m, wrapWidth, wrap);
    const int bucket = BucketFor(pixelSize);
    const float k = pixelSize / static_cast<float>(bucket);
    const float block =
        static_cast<float>(ranges.size() - 1) * layout.lineHeight + layout.ascent + layout.descent;
    float top = 0.f;
    if (vertical == VerticalAlignment::Middle) top = (height - block) * 0.5f;
    if (vertical == VerticalAlignment::Bottom) top = height - block;

    bool atlasChanged = false;
    float minX = 0.f, maxX = 0.f;
    for (std::size_t li = 0; li < ranges.size(); ++li) {
        Range r = ranges[li];
        std::size_t end = r.end;
        while (end > r.begin && m.cps[end - 1] == U' ')
            --end;
        TextLine line;
        line.width = m.Width(r.begin, end);
        line.firstChar = r.begin;
        line.charCount = r.end - r.begin;
        float x = 0.f;
        if (horizontal == HorizontalAlignment::Center) x = (width - line.width) * 0.5f;
        if (horizontal == HorizontalAlignment::Right) x = width - line.width;
        // Whole pixels for the pen start and the baseline keep 1:1 glyphs sharp.
        line.x = std::round(x);
        line.baseline =
            std::round(top + layout.ascent + static_cast<float>(li) * layout.lineHeight);
        line.firstQuad = static_cast<int>(layout.quads.size());
        float pen = line.x;
        for (std::size_t i = r.begin; i < end; ++i) {
            if (i > r.begin) pen += m.kern[i];
            const BakedGlyph& g = Glyph(m.glyphs[i], bucket, atlasChanged);
            if (g.page >= 0) {
                GlyphQuad q;
                q.rect = {std::round(pen + static_cast<float>(g.offsetX) * k),
                          line.baseline + std::round(static_cast<float>(g.offsetY) * k),
                          static_cast<float>(g.width) * k, static_cast<float>(g.height) * k};
                const float inv = 1.f / static_cast<float>(kAtlasPageSize);
                q.uv = {static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv,
                        static_cast<float>(g.x + g.width) * inv,
                        static_cast<float>(g.y + g.height) * inv};
                q.texture = _pages[g.page];
                q.codepoint = m.cps[i];
                q.line = static_cast<int>(li);
                layout.quads.push_back(std::move(q));
            }
            pen += m.advance[i];
        }
        line.quadCount = static_cast<int>(layout.quads.size()) - line.firstQuad;
        if (li == 0 || line.x < minX) minX = line.x;
        if (li == 0 || line.x + line.width > maxX) maxX = line.x + line.width;
        layout.lines.push_back(line);
    }
    layout.bounds = {minX, layout.lines.front().baseline - layout.ascent, maxX - minX, block};
    layout.ink = InkOf(layout.quads);
    if (atlasChanged)
        for (auto& page : _pages)
            page->Apply();
    return layout;
}

float Font::MeasureWidth(std::string_view text, float pixelSize) {
    if (!(pixelSize > 0.f)) return 0.f;
    Measured m = MeasureText(_impl->info, _impl->glyphIndex, text, _impl->Scale(pixelSize));
    float widest = 0.f;
    // With wrap off the width of 0 is ignored and only '\n' splits the text; the widest line is
    // returned. No glyph is baked on this path.
    for (Range r : BreakLines(m, 0.f, false)) {
        std::size_t end = r.end;
        while (end > r.begin && m.cps[end - 1] == U' ')
            --end;
        widest = std::max(widest, m.Width(r.begin, end));
    }
    return widest;
}

namespace {

constexpr char32_t kEllipsis = 0x2026;

// Where the ink of a block of `lines` lines lies, top and bottom in layout
// space, for glyphs reaching `above` over the baseline and `below` under it.
struct Band {
    float top, bottom;
};
Band InkBand(int lines, float ascent, float descent, float lineHeight, float above, float below,
             float height, VerticalAlignment vertical) {
    const float block = static_cast<float>(lines - 1) * lineHeight + ascent + descent;
    float top = 0.f;
    if (vertical == VerticalAlignment::Middle) top = (height - block) * 0.5f;
    if (vertical == VerticalAlignment::Bottom) top = height - block;
    return {top + ascent - above,
            top + ascent + static_cast<float>(lines - 1) * lineHeight + below};
}

// Drops what lies left of x = 0 or right of `width`, cutting the glyphs on
// the edges (and their texture rectangles) as a field's frame does.
void ClipToWidth(TextLayout& layout, float width) {
    std::vector<GlyphQuad> kept;
    kept.reserve(layout.quads.size());
    for (GlyphQuad& q : layout.quads) {
        const float x0 = q.rect.x, x1 = q.rect.x + q.rect.width;
        if (x1 <= 0.f || x0 >= width || !(q.rect.width > 0.f)) continue;
        const float u = (q.uv.u1 - q.uv.u0) / q.rect.width;
        if (x0 < 0.f) {
            q.uv.u0 += -x0 * u;
            q.rect.x = 0.f;
            q.rect.width = x1;
        }
        if (q.rect.x + q.rect.width > width) {
            const float over = q.rect.x + q.rect.width - width;
            q.uv.u1 -= over * u;
            q.rect.width -= over;
        }
        kept.push_back(std::move(q));
    }
    layout.quads = std::move(kept);
    for (TextLine& line : layout.lines) {
        line.firstQuad = 0;
        line.quadCount = static_cast<int>(layout.quads.size());
    }
}

} // namespace

TextLayout Font::LayoutFitted(std::string_view text, float pixelSize, float width, float height,
                              HorizontalAlignment horizontal, VerticalAlignment vertical,
                              const TextFit& fit) {
    if (!(pixelSize > 0.f) || text.empty() || !(width > 0.f))
        return LayoutText(text, pixelSize, width, height, horizontal, vertical, fit.wrap);
    Impl& im = *_impl;
    const float scale = im.Scale(pixelSize);
    const Measured m = MeasureText(im.info, im.glyphIndex, text, scale);
    const float floor = std::clamp(fit.minPixelSize, 1.f, pixelSize);

    // How far the text's glyphs reach above and below the baseline at
    // `pixelSize`: every size is a multiple of it.
    float above = 0.f, below = 0.f;
    for (std::size_t i = 0; i < m.cps.size(); ++i) {
        if (m.cps[i] == U'\n' || m.cps[i] == U' ') continue;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!stbtt_GetGlyphBox(&im.info, m.glyphs[i], &x0, &y0, &x1, &y1)) continue;
        above = std::max(above, static_cast<float>(y1) * scale);
        below = std::max(below, static_cast<float>(-y0) * scale);
    }
    const float ascent = Ascent(pixelSize), descent = Descent(pixelSize);
    const float lineHeight = LineHeight(pixelSize);
    // A line's pen starts on a whole pixel and its glyphs' edges are rounded:
    // a pixel of slack keeps that rounding from pushing ink over an edge.
    const float slack = 1.f;

    auto linesFit = [&](float size, bool wrap) {
        const float k = size / pixelSize;
        const std::vector<Range> lines = BreakLines(m, (width - slack) / k, wrap, false);
        for (Range r : lines) {
            std::size_t end = r.end;
            while (end > r.begin && m.cps[end - 1] == U' ')
                --end;
            if (m.Width(r.begin, end) * k > width - slack) return false;
        }
        const Band band = InkBand(static_cast<int>(lines.size()), ascent * k, descent * k,
                                  lineHeight * k, above * k, below * k, height, vertical);
        return band.top >= -1.f && band.bottom <= height + 1.f;
    };
    // The largest whole-pixel size from the floor up to the size that fits.
    auto largest = [&](bool wrap) -> std::optional<float> {
        if (linesFit(pixelSize, wrap)) return pixelSize;
        if (!linesFit(floor, wrap)) return std::nullopt;
        float lo = floor, hi = pixelSize; // lo fits, hi does not
        for (;;) {
            const float mid = std::floor((lo + hi) * 0.5f);
            if (mid <= lo || mid >= hi) break;
            (linesFit(mid, wrap) ? lo : hi) = mid;
        }
        return lo;
    };
    // A glyph's bitmap takes in the pixel its edge only touches.
    auto inside = [&](const TextLayout& l) {
        return l.ink.x >= -1.f && l.ink.x + l.ink.width <= width + 1.f;
    };

    if (fit.overflow == TextOverflow::Scroll) {
        const float size = largest(false).value_or(floor);
        TextLayout layout = LayoutText(text, size, width, height, horizontal, vertical, false);
        if (layout.lines.size() != 1) return layout;
        // Room is kept at the end for the caret, shown or not, so the text
        // stands still while it blinks.
        TextLine& line = layout.lines.front();
        float reserve = 0.f;
        if (m.cps.back() != U'|') {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&im.info, U'|', &advance, &bearing);
            reserve = static_cast<float>(advance) * im.Scale(size);
        }
        if (line.width + reserve <= width) return layout;
        const float shift = std::round(width - (line.width + reserve) - line.x);
        for (GlyphQuad& q : layout.quads)
            q.rect.x += shift;
        line.x += shift;
        ClipToWidth(layout, width);
        layout.ink = InkOf(layout.quads);
        layout.scrolled = true;
        return layout;
    }

    std::optional<float> size = largest(false);
    bool wrap = false;
    if (!size && fit.wrap) {
        size = largest(true);
        wrap = size.has_value();
    }
    // The measure is of advances; the drawn glyphs may reach a little past
    // them (a slanted or wide letter at a line's end): a smaller size then.
    for (int tries = 0; size && tries < 4; ++tries) {
        TextLayout layout =
            LayoutLines(text, *size, width, height, horizontal, vertical, wrap, width - slack);
        if (inside(layout)) return layout;
        if (*size <= floor) break;
        *size = std::max(floor, *size - 1.f);
    }

    // Nothing fits whole: at the floor, as many lines as the height holds,
    // the last one ending in an ellipsis.
    const float k = floor / pixelSize;
    const std::vector<Range> lines = BreakLines(m, (width - slack) / k, fit.wrap, false);
    int keep = static_cast<int>(lines.size());
    while (keep > 1) {
        const Band band = InkBand(keep, ascent * k, descent * k, lineHeight * k, above * k,
                                  below * k, height, vertical);
        if (band.top >= -1.f && band.bottom <= height + 1.f) break;
        --keep;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&im.info, static_cast<int>(kEllipsis), &advance, &bearing);
    const float ellipsis = static_cast<float>(advance) * scale;
    std::u32string shown;
    for (int li = 0; li < keep; ++li) {
        const Range r = lines[static_cast<std::size_t>(li)];
        std::size_t end = r.end;
        while (end > r.begin && m.cps[end - 1] == U' ')
            --end;
        const bool last = li == keep - 1;
        const bool cut = (last && keep < static_cast<int>(lines.size())) ||
                         m.Width(r.begin, end) * k > width - slack;
        if (cut) {
            while (end > r.begin && (m.Width(r.begin, end) + ellipsis) * k > width - slack)
                --end;
            while (end > r.begin && m.cps[end - 1] == U' ')
                --end;
        }
        shown.append(m.cps, r.begin, end - r.begin);
        if (cut) shown.push_back(kEllipsis);
        if (!last) shown.push_back(U'\n');
    }
    TextLayout layout =
        LayoutText(EncodeUtf8(shown), floor, width, height, horizontal, vertical, false);
    layout.cut = true;
    if (!inside(layout)) {
        ClipToWidth(layout, width);
        layout.ink = InkOf(layout.quads);
    }
    return layout;
}

} // namespace engine
