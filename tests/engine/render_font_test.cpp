/*
 * Checks how UTF-8 text becomes code points and then lines of textured quads, and what a font does
 * with bad input. Each layout test calls LayoutText on a font and reads the result: lines hold
 * position, width and a range of code points, and quads hold a rectangle, a texture and the part
 * of that texture to draw. Glyph bitmaps stay cached in the font between calls, so the size test
 * counts cache entries around its layouts, in order. The last tests cover loading from file or
 * memory and the shared default fonts, whose state they reset before leaving.
 */
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;

namespace {

// Loads the regular face before each test. A fatal failure in SetUp keeps the test body from
// running, so the tests use the font pointer without checking it again.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Load(Font::DefaultPath(FontStyle::Regular));
        ASSERT_TRUE(font) << "DejaVu Sans is part of the build environment";
    }
    std::shared_ptr<Font> font;
};

// Reads the code points back from the quads, not from the text, so a character that got no quad is
// absent here.
std::u32string Codepoints(const TextLayout& layout) {
    std::u32string out;
    for (const GlyphQuad& q : layout.quads)
        out.push_back(q.codepoint);
    return out;
}

} // namespace

TEST(Utf8, DecodesMultibyteAndReplacesMalformedSequences) {
    EXPECT_EQ(DecodeUtf8("Level 1"), U"Level 1");
    // The cases cover sequences of one to four bytes. E2 98 85, for example, carries the bits 0010
    // 011000 000101, which is U+2605.
    EXPECT_EQ(DecodeUtf8("\xE2\x98\x85 \xC3\xA9\xF0\x9F\x98\x80"), U"\u2605 \u00E9\U0001F600");
    // A malformed sequence gives one replacement character however many bytes it spans: ED A0 80
    // would be U+D800 and yields a single U+FFFD. A truncated sequence must not swallow what
    // follows, so the 'z' after E2 98 survives.
    struct Case {
        const char* bytes;
        std::u32string decoded;
    } bad[] = {
        {"\x80z", U"\uFFFDz"},           // stray continuation byte
        {"\xE2\x98z", U"\uFFFDz"},       // truncated three-byte sequence
        {"\xC0\xAF", U"\uFFFD"},         // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},     // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"}, // above U+10FFFF
        {"a\xFF", U"a\uFFFD"},
    };
    for (const Case& c : bad)
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded) << c.bytes;
    EXPECT_EQ(EncodeUtf8(U"\u2605x\U0001F600"), "\xE2\x98\x85x\xF0\x9F\x98\x80");
}

TEST_F(FontTest, LaysOutOneQuadPerVisibleGlyphIncludingMultibyte) {
    TextLayout l = font->LayoutText("Level 1 \xE2\x98\x85", 40.f, 1000.f, 100.f);
    EXPECT_EQ(Codepoints(l), U"Level1\u2605") << "spaces advance but draw nothing";
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_TRUE(font->HasGlyph(U'\u2605'));
    // Quads run left to right and sit around the baseline.
    for (std::size_t i = 1; i < l.quads.size(); ++i)
        EXPECT_GT(l.quads[i].rect.x, l.quads[i - 1].rect.x);
    // y grows downwards, so the top of the rectangle plus its height is the letter's lower edge.
    // At 40 px the 'L' has to be more than 24 px tall.
    const GlyphQuad& L = l.quads[0];
    EXPECT_NEAR(L.rect.y + L.rect.height, l.lines[0].baseline, 1.f) << "'L' stands on the baseline";
    EXPECT_GT(L.rect.height, 40.f * 0.6f);
    ASSERT_TRUE(L.texture);
    EXPECT_GT(L.uv.u1, L.uv.u0);
    EXPECT_GT(L.uv.v1, L.uv.v0);
}

TEST_F(FontTest, AtlasHoldsCoverageInAlphaOverWhite) {
    TextLayout l = font->LayoutText("O", 48.f, 200.f, 100.f);
    ASSERT_EQ(l.quads.size(), 1u);
    const GlyphQuad& q = l.quads[0];
    const Texture& page = *q.texture;
    // Texture coordinates are fractions of the page, so multiplying by its size gives the glyph's
    // pixel range, with x1 and y1 exclusive.
    int x0 = static_cast<int>(q.uv.u0 * page.Width()),
        x1 = static_cast<int>(q.uv.u1 * page.Width());
    int y0 = static_cast<int>(q.uv.v0 * page.Height()),
        y1 = static_cast<int>(q.uv.v1 * page.Height());
    int solid = 0, partial = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Rgba32 t = page.GetPixel32(x, y);
            // Checked on every pixel of the glyph, fully transparent ones too: the shape lives in
            // alpha alone.
            EXPECT_EQ(t.r, 255);
            if (t.a == 255) ++solid;
            if (t.a > 0 && t.a < 255) ++partial;
        }
    }
    EXPECT_GT(solid, 20);
    EXPECT_GT(partial, 20) << "edges are anti-aliased";
    // The glyph's centre is the hole of the 'O'.
    EXPECT_EQ(page.GetPixel32((x0 + x1) / 2, (y0 + y1) / 2).a, 0);
    EXPECT_GT(page.Revision(), 0u);
}

TEST_F(FontTest, AlignsHorizontallyAndVertically) {
    const float w = 600.f, h = 300.f;
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
    } cases[] = {{HorizontalAlignment::Left, VerticalAlignment::Top},
                 {HorizontalAlignment::Center, VerticalAlignment::Middle},
                 {HorizontalAlignment::Right, VerticalAlignment::Bottom}};
    for (const Case& c : cases) {
        TextLayout l = font->LayoutText("Next", 50.f, w, h, c.horizontal, c.vertical);
        ASSERT_EQ(l.lines.size(), 1u);
        const TextLine& line = l.lines[0];
        // The space left on each side of the text. Horizontally it comes from the line, vertically
        // from the bounds of the whole layout.
        float left = line.x, right = w - (line.x + line.width);
        float top = l.bounds.y, bottom = h - (l.bounds.y + l.bounds.height);
        switch (c.horizontal) {
        case HorizontalAlignment::Left:
            EXPECT_EQ(left, 0.f);
            break;
        case HorizontalAlignment::Center:
            // Rounding to whole pixels can split an odd remainder unevenly: 101 px left over
            // becomes 50 and 51, a difference of 1. Text against an edge is off by half a pixel at
            // most, hence the smaller tolerance there.
            EXPECT_NEAR(left, right, 1.01f);
            break;
        case HorizontalAlignment::Right:
            EXPECT_NEAR(right, 0.f, 0.51f);
            break;
        }
        switch (c.vertical) {
        case VerticalAlignment::Top:
            EXPECT_NEAR(top, 0.f, 0.51f);
            break;
        case VerticalAlignment::Middle:
            EXPECT_NEAR(top, bottom, 1.01f);
            break;
        case VerticalAlignment::Bottom:
            EXPECT_NEAR(bottom, 0.f, 0.51f);
            break;
        }
    }
}

TEST_F(FontTest, WrapsThePopUpMessageAtSpaces) {
    // There is no space in "levels.More", so that counts as one word and must not be split.
    const std::string message = "You have completed all levels.More levels will coming soon.";
    const float width = 700.f, size = 48.f;
    TextLayout one = font->LayoutText(message, size, width, 400.f);
    EXPECT_EQ(one.lines.size(), 1u) << "without wrap the text stays on one line";
    EXPECT_GT(one.lines[0].width, width);

    TextLayout l = font->LayoutText(message, size, width, 400.f, HorizontalAlignment::Center,
                                    VerticalAlignment::Middle, true);
    ASSERT_GE(l.lines.size(), 2u);
    std::u32string cps = DecodeUtf8(message);
    std::u32string rejoined;
    for (const TextLine& line : l.lines) {
        EXPECT_LE(line.width, width);
        // firstChar and charCount index decoded code points, not bytes.
        std::u32string text = cps.substr(line.firstChar, line.charCount);
        EXPECT_NE(text.front(), U' ') << "no line starts with the space it broke at";
        if (!rejoined.empty()) rejoined += U' ';
        // A line may still count the space it broke at. Trailing spaces are dropped and one is put
        // back between lines, which restores the message only because its words are separated by
        // single spaces.
        while (!text.empty() && text.back() == U' ')
            text.pop_back();
        rejoined += text;
    }
    EXPECT_EQ(rejoined, cps) << "breaks only at spaces, and every word is kept";
    EXPECT_NE(l.lines[0].baseline, l.lines[1].baseline);
    EXPECT_NEAR(l.lines[1].baseline - l.lines[0].baseline, l.lineHeight, 1.f);
    for (const GlyphQuad& q : l.quads)
        EXPECT_EQ(q.line >= 0 && q.line < int(l.lines.size()), true);
}

TEST_F(FontTest, BreaksAWordWiderThanTheLineAndHonoursNewlines) {
    // The word has no space to break at, so it has to be split between letters. The line lengths
    // must add up to its 15 characters, which shows that none is lost or repeated at a split.
    TextLayout l = font->LayoutText("Congratulation!", 60.f, 150.f, 400.f,
                                    HorizontalAlignment::Left, VerticalAlignment::Top, true);
    ASSERT_GE(l.lines.size(), 3u);
    std::size_t chars = 0;
    for (const TextLine& line : l.lines) {
        EXPECT_LE(line.width, 150.f);
        EXPECT_GT(line.charCount, 0u);
        chars += line.charCount;
    }
    EXPECT_EQ(chars, 15u);

    // Wrapping is off here, yet newlines still split the text. Two in a row leave an empty line of
    // width 0, and the newlines themselves produce no quads.
    TextLayout lines = font->LayoutText("Exit\n\nOk", 30.f, 500.f, 400.f);
    ASSERT_EQ(lines.lines.size(), 3u);
    EXPECT_EQ(lines.lines[1].width, 0.f);
    EXPECT_EQ(Codepoints(lines), U"ExitOk");
}

TEST_F(FontTest, SizesShareBucketsAndScaleTheirGlyphs) {
    EXPECT_EQ(Font::BucketFor(12.f), 12);
    EXPECT_EQ(Font::BucketFor(40.f), 40);
    EXPECT_EQ(Font::BucketFor(41.f), 44);
    EXPECT_EQ(Font::BucketFor(1000.f), Font::kMaxBucket);
    for (float size : {9.f, 17.f, 33.f, 65.f, 129.f, 255.f}) {
        // A bucket is never smaller than the size asked for, so glyphs are only scaled down, and
        // at most 13% larger: for 17 px it must lie between 17 and 19.
        int bucket = Font::BucketFor(size);
        EXPECT_GE(bucket, size);
        EXPECT_LE(bucket, size * 1.13f) << size;
    }
    TextLayout a = font->LayoutText("H", 41.f, 100.f, 100.f);
    // Taken after the first layout, so only what the later ones add is measured.
    std::size_t cached = font->CachedGlyphCount();
    TextLayout b = font->LayoutText("H", 43.f, 100.f, 100.f);
    EXPECT_EQ(font->CachedGlyphCount(), cached) << "41 and 43 px share the 44 px bucket";
    // Both sizes draw the same cached bitmap, hence the equal uv, but scale it by 41/44 and 43/44.
    EXPECT_LT(a.quads[0].rect.height, b.quads[0].rect.height);
    EXPECT_EQ(a.quads[0].uv, b.quads[0].uv);
    font->LayoutText("H", 80.f, 100.f, 100.f);
    EXPECT_EQ(font->CachedGlyphCount(), cached + 1);
}

TEST_F(FontTest, EmptyTextAndMissingFonts) {
    TextLayout empty = font->LayoutText("", 30.f, 100.f, 100.f);
    EXPECT_TRUE(empty.quads.empty());
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_TRUE(font->LayoutText("abc", 0.f, 100.f, 100.f).quads.empty());
    // Must exist before the failing loads to collect their messages. A file that cannot be opened
    // and data that cannot be parsed are reported differently.
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::FromMemory({1, 2, 3}, "junk"), nullptr);
    EXPECT_EQ(log.ErrorLines(),
              (std::vector<std::string>{"Could not open font /nonexistent/font.ttf",
                                        "Could not read font junk"}));
}

TEST(FontFiles, AFontFileReadsLikeItsBytesAndABadOneIsRefused) {
    const std::string path = Font::DefaultPath(FontStyle::Regular);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto fromFile = Font::Load(path);
    auto fromBytes = Font::FromMemory(bytes, "bytes");
    ASSERT_TRUE(fromFile && fromBytes);
    EXPECT_EQ(fromFile->Name(), path);
    TextLayout a = fromFile->LayoutText("Level 1 ÄÖÜ", 40.f, 600.f, 100.f);
    TextLayout b = fromBytes->LayoutText("Level 1 ÄÖÜ", 40.f, 600.f, 100.f);
    ASSERT_EQ(a.quads.size(), b.quads.size());
    for (std::size_t i = 0; i < a.quads.size(); ++i) {
        EXPECT_EQ(a.quads[i].rect.x, b.quads[i].rect.x);
        EXPECT_EQ(a.quads[i].rect.width, b.quads[i].rect.width);
    }
    // Both fonts laid out the same text at the same size, so the whole pages can be compared, not
    // just single glyphs.
    const Texture& pa = *a.quads[0].texture;
    const Texture& pb = *b.quads[0].texture;
    EXPECT_TRUE(
        std::equal(pa.Pixels().begin(), pa.Pixels().end(), pb.Pixels().begin(), pb.Pixels().end()))
        << "the same glyph bitmaps";

    const auto folder = std::filesystem::temp_directory_path();
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string junk = (folder / ("obverse-junk-font-" + std::to_string(getpid()))).string();
    const std::string empty = junk + "-empty";
    // The temporary stream closes at the end of the statement, so the words are in the file before
    // Load reads it.
    std::ofstream(junk) << "not a font at all, only some words";
    // Braces are needed: with parentheses this would declare a variable named empty instead of
    // creating the file.
    std::ofstream{empty};
    LogCapture log;
    EXPECT_EQ(Font::Load(junk), nullptr);
    EXPECT_EQ(Font::Load(empty), nullptr);
    EXPECT_EQ(log.ErrorLines(), (std::vector<std::string>{"Could not read font " + junk,
                                                          "Could not read font " + empty}));
    std::filesystem::remove(junk);
    std::filesystem::remove(empty);
}

TEST(FontDefaults, AreSharedUntilReset) {
    // Fonts are compared by pointer: a repeated request must return the same object, and one after
    // a reset a different object.
    auto a = Font::Default(FontStyle::Bold);
    ASSERT_TRUE(a);
    EXPECT_EQ(Font::Default(FontStyle::Bold), a);
    EXPECT_NE(Font::Default(FontStyle::Regular), a);
    // Titles and buttons in the rounded display face, small text in DejaVu.
    EXPECT_NE(a->Name().find("Quicksand-Bold"), std::string::npos) << a->Name();
    EXPECT_NE(Font::Default()->Name().find("DejaVuSans"), std::string::npos);
    Font::ResetDefaults();
    EXPECT_NE(Font::Default(FontStyle::Bold), a);
    // Leaves no default font behind for tests that run later in this process.
    Font::ResetDefaults();
}
