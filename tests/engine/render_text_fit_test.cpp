// A text laid out to fit its rectangle: kept at its size when it fits,
// shrunk to its floor first, wrapped next, cut with an ellipsis last; a
// field's text scrolled to its end. In every case the ink stays inside.
#include "engine/render/font.h"
#include "engine/render/utf8.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A table gives each text, its box and the outcome expected of it. One parameterised test lays
// every row out with Font::LayoutFitted, checks the bounds, line count and size range that all
// rows share, then switches on the outcome for the checks peculiar to it. A second test lays one
// field out with and without its caret and compares where the last letter stands. Both load their
// font through MeasuredFace, because the expected outcomes and line counts depend on that face's
// glyph widths.
struct FitCase {
    const char* name;
    const char* text;
    // The size asked for, the smallest size allowed, then the box. Each floor is below its size,
    // about 0.7 of it (42 for 60), so there is room to shrink.
    float size, floor, width, height;
    bool wrap;
    TextOverflow overflow;
    // What becomes of it.
    enum Outcome { Kept, Shrunk, Wrapped, Cut, Scrolled } outcome;
    std::size_t lines;
};

// The cases were measured in DejaVu Sans Bold (fonts-dejavu-core), whatever
// face the game's titles take: they are about the layout, not the face.
std::string MeasuredFace() {
    // Only the file name is swapped, so the bold face must lie in the same folder as the default
    // regular one.
    return std::filesystem::path(Font::DefaultPath(FontStyle::Regular))
        .replace_filename("DejaVuSans-Bold.ttf")
        .string();
}

class TextFitTest : public ::testing::TestWithParam<FitCase> {
protected:
    void SetUp() override {
        font = Font::Load(MeasuredFace());
        // A fatal failure here keeps the test body from running, so the body can use the font
        // without checking it.
        ASSERT_TRUE(font);
    }
    std::shared_ptr<Font> font;
};

// Reads the codepoints back in quad order. Spaces are expected to leave no quad, so the test
// strips them from the source text before comparing.
std::u32string Shown(const TextLayout& layout) {
    std::u32string out;
    for (const GlyphQuad& q : layout.quads)
        out.push_back(q.codepoint);
    return out;
}

// Some rows rule out one remedy at a time: "You have completed all levels" has 300 of height to
// spare but may not wrap, while "Congratulations" may wrap but has no space to break at. Both end
// up cut on one line.
const FitCase kCases[] = {
    {"FitsAsItIs", "Play", 60.f, 42.f, 400.f, 120.f, true, TextOverflow::Fit, FitCase::Kept, 1},
    {"ACaptionShrinksBeforeItWraps", "More levels", 60.f, 42.f, 330.f, 100.f, true,
     TextOverflow::Fit, FitCase::Shrunk, 1},
    {"ATitleShrinksInItsOneLineBox", "Endless play", 84.f, 58.f, 500.f, 120.f, true,
     TextOverflow::Fit, FitCase::Shrunk, 1},
    {"AMessageTooLongToShrinkWrapsAtItsSize",
     "The code does not check out: a letter is wrong or missing, or two are swapped.", 40.f, 28.f,
     860.f, 200.f, true, TextOverflow::Fit, FitCase::Wrapped, 3},
    {"TooLongForOneLineAtTheFloorWraps", "Endless play for good", 60.f, 42.f, 330.f, 130.f, true,
     TextOverflow::Fit, FitCase::Wrapped, 2},
    {"NoRoomForItAllIsCut", "The code of the link can't be played, not at all", 60.f, 42.f, 330.f,
     70.f, true, TextOverflow::Fit, FitCase::Cut, 1},
    {"OneLineOnlyIsCutRatherThanWrapped", "You have completed all levels", 60.f, 42.f, 330.f, 300.f,
     false, TextOverflow::Fit, FitCase::Cut, 1},
    {"AWordWiderThanTheBoxIsCutNotBroken", "Congratulations", 60.f, 42.f, 200.f, 300.f, true,
     TextOverflow::Fit, FitCase::Cut, 1},
    {"AFieldShowsItsEnd", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQR|", 38.f, 27.f, 840.f, 110.f,
     false, TextOverflow::Scroll, FitCase::Scrolled, 1},
    {"AShortFieldStaysPut", "ABCDEF|", 38.f, 27.f, 840.f, 110.f, false, TextOverflow::Scroll,
     FitCase::Kept, 1},
};

TEST_P(TextFitTest, LaysTheTextOutInsideItsRectangle) {
    const FitCase& c = GetParam();
    const TextFit fit{c.floor, c.wrap, c.overflow};
    const TextLayout l =
        font->LayoutFitted(c.text, c.size, c.width, c.height, HorizontalAlignment::Center,
                           VerticalAlignment::Middle, fit);
    // The outcome checks below call back() and front() on the shown text, which is undefined for
    // an empty string.
    ASSERT_FALSE(l.quads.empty());
    // A glyph's bitmap may take in the pixel its edge only touches.
    EXPECT_GE(l.ink.x, -1.f);
    EXPECT_LE(l.ink.x + l.ink.width, c.width + 1.f);
    EXPECT_GE(l.ink.y, -1.f);
    EXPECT_LE(l.ink.y + l.ink.height, c.height + 1.f);
    EXPECT_EQ(l.lines.size(), c.lines);
    EXPECT_GE(l.pixelSize, c.floor);
    EXPECT_LE(l.pixelSize, c.size);

    std::u32string all = DecodeUtf8(c.text);
    std::erase(all, U' ');
    switch (c.outcome) {
    case FitCase::Kept:
        EXPECT_EQ(l.pixelSize, c.size);
        EXPECT_EQ(Shown(l), all);
        break;
    case FitCase::Shrunk:
        EXPECT_LT(l.pixelSize, c.size);
        EXPECT_EQ(Shown(l), all);
        break;
    case FitCase::Wrapped:
        EXPECT_EQ(Shown(l), all) << "every word kept, none broken";
        EXPECT_FALSE(l.cut);
        break;
    case FitCase::Cut:
        EXPECT_TRUE(l.cut);
        EXPECT_EQ(l.pixelSize, c.floor) << "cut only once shrinking did not serve";
        // The ellipsis is a single codepoint, so it is one quad and must be the last.
        EXPECT_EQ(Shown(l).back(), U'\u2026');
        break;
    case FitCase::Scrolled:
        EXPECT_TRUE(l.scrolled);
        EXPECT_EQ(l.pixelSize, c.floor);
        EXPECT_EQ(Shown(l).back(), U'|') << "the caret's end stays in view";
        EXPECT_NE(Shown(l).front(), U'A') << "its start has gone past the left edge";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             // These become parts of the test names, so they must be unique and
                             // hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

TEST(TextFit, AFieldStandsStillWhileItsCaretBlinks) {
    auto font = Font::Load(MeasuredFace());
    ASSERT_TRUE(font);
    // The same floor, wrapping and overflow as the AFieldShowsItsEnd row, whose text is this code
    // plus the caret.
    const TextFit fit{27.f, false, TextOverflow::Scroll};
    const std::string code = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQR";
    auto lay = [&](const std::string& text) {
        return font->LayoutFitted(text, 38.f, 840.f, 110.f, HorizontalAlignment::Center,
                                  VerticalAlignment::Middle, fit);
    };
    const TextLayout on = lay(code + "|"), off = lay(code);
    // Keeps the unsigned size() - 2 below from wrapping round.
    ASSERT_GE(on.quads.size(), 2u);
    // The last letter sits where it sat with the caret shown.
    EXPECT_EQ(on.quads[on.quads.size() - 2].rect.x, off.quads.back().rect.x);
}

} // namespace
