/*
 * Covers the pixel store behind the renderer and the gradients that can fill it. A texture keeps
 * its rows top first as four bytes per texel, and its revision number tells a reader when the
 * contents were applied anew. Texels may also come from a painter, which lets them be dropped and
 * made again on the next read. Colours pass from floats to bytes with clamping and rounding, and
 * the gradient tests rely on that same conversion for their expected texels.
 */
#include "engine/core/errors.h"
#include "engine/render/gradient.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

TEST(Texture, StartsTransparentAndStoresRowsTopFirst) {
    auto t = Texture::Create(3, 2);
    EXPECT_EQ(t->GetPixel32(2, 1), (Rgba32{0, 0, 0, 0}));
    // 0.5 * 255 = 127.5 rounds up to 128, which is why the value read back below is 128 / 255 and
    // not 0.5.
    t->SetPixel(2, 0, Color{1.f, 0.5f, 0.f, 1.f});
    // Row 0 is the first row in memory: (2, 0) is texel 2.
    EXPECT_EQ(t->Pixels()[2], (Rgba32{255, 128, 0, 255}));
    // Four bytes per texel: texel 2 starts at byte 8, and its green is byte 9.
    EXPECT_EQ(t->Data()[2 * 4 + 1], 128);
    Color back = t->GetPixel(2, 0);
    EXPECT_NEAR(back.g, 128.f / 255.f, 1e-6f);
}

TEST(Texture, RejectsBadSizesAndOutOfRangeTexels) {
    EXPECT_THROW(Texture::Create(0, 4), InvalidArgumentError);
    EXPECT_THROW(Texture::Create(4, -1), InvalidArgumentError);
    auto t = Texture::Create(4, 4);
    // One step beyond each of the four sides; writes and reads are both checked.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}}) {
        EXPECT_THROW(t->SetPixel(x, y, Color::White()), ArgumentOutOfRangeError);
        EXPECT_THROW(t->GetPixel32(x, y), ArgumentOutOfRangeError);
    }
}

TEST(Texture, IdsAreUniqueAndApplyBumpsTheRevision) {
    auto a = Texture::Create(1, 1);
    auto b = Texture::Create(1, 1);
    EXPECT_NE(a->Id(), b->Id());
    std::uint64_t before = a->Revision();
    a->SetPixel(0, 0, Color::White());
    EXPECT_EQ(a->Revision(), before) << "writing texels alone is not an upload";
    a->Apply();
    EXPECT_EQ(a->Revision(), before + 1);
}

TEST(Texture, ColourConversionClampsAndRounds) {
    // Out-of-range channels are clamped before scaling, and 0.25 * 255 = 63.75 rounds to 64.
    EXPECT_EQ(ToRgba32(Color{-1.f, 2.f, 0.5f, 0.25f}), (Rgba32{0, 255, 128, 64}));
    EXPECT_EQ(ToRgba32(ToColor(Rgba32{1, 2, 3, 4})), (Rgba32{1, 2, 3, 4}));
}

TEST(Texture, ColourConversionRoundsHalfAwayFromZeroLikeLround) {
    // Every step of a fine sweep over [0, 1], and the values right at and
    // around each half step, give the byte lround would.
    auto reference = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    // Dividing by a power of two is exact here, so the sweep visits evenly spaced floats with no
    // rounding of its own. ASSERT stops at the first mismatch instead of reporting up to a
    // million.
    for (int i = 0; i <= 1 << 20; ++i) {
        const float v = static_cast<float>(i) / static_cast<float>(1 << 20);
        ASSERT_EQ(ToRgba32({v, 0, 0, 0}).r, reference(v)) << v;
    }
    for (int k = 0; k < 255; ++k) {
        const float half = (static_cast<float>(k) + 0.5f) / 255.f;
        // The floats just below and just above each half step are where a shortcut such as adding
        // 0.5 and truncating could pick the wrong byte.
        for (float v : {std::nextafter(half, 0.f), half, std::nextafter(half, 1.f)})
            ASSERT_EQ(ToRgba32({v, 0, 0, 0}).r, reference(v)) << v;
    }
    // NaN must give 0. It is checked against a fixed value because lround has no defined result
    // for it.
    EXPECT_EQ(ToRgba32({std::nanf(""), -0.f, 2.f, -3.f}), (Rgba32{0, 0, 255, 0}));
}

TEST(Gradient, EvaluatesBetweenKeysAndClampsOutside) {
    // The keys stop short of 0 and 1, so the ends of the range also test the clamping: times
    // before 0.25 give the first key's colour, and times after 0.75 the last one's.
    Gradient g({{Color::Hex(0xff0000), 0.25f}, {Color::Hex(0x0000ff), 0.75f}});
    EXPECT_EQ(g.Evaluate(0.f), Color::Hex(0xff0000));
    EXPECT_EQ(g.Evaluate(-3.f), Color::Hex(0xff0000));
    EXPECT_EQ(g.Evaluate(1.f), Color::Hex(0x0000ff));
    Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 1.f);
}

TEST(Gradient, SortsKeysAndUsesAlphaKeysWhenGiven) {
    // The colour keys are given in reverse. Alpha has its own keys and runs from 0 to 1 by time
    // 0.5, so at 0.25 red is 0.25 but alpha is already 0.5.
    Gradient g({{Color::White(), 1.f}, {Color::Black(), 0.f}}, {{0.f, 0.f}, {1.f, 0.5f}});
    Color c = g.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.9f).a, 1.f);
    // Without alpha keys the colour keys carry their own alpha.
    Gradient own({{Color{1.f, 1.f, 1.f, 0.f}, 0.f}, {Color{1.f, 1.f, 1.f, 1.f}, 1.f}});
    EXPECT_FLOAT_EQ(own.Evaluate(0.5f).a, 0.5f);
}

TEST(Gradient, FixedModeHoldsEachKeyAndDefaultIsWhite) {
    Gradient g({{Color::Black(), 0.f}, {Color::White(), 0.5f}}, {}, GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.49f), Color::Black());
    // A key takes over at exactly its own time; just before it, at 0.49, the earlier key still
    // holds.
    EXPECT_EQ(g.Evaluate(0.5f), Color::White());
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    // An empty key list behaves like the default gradient instead of failing.
    EXPECT_EQ(Gradient(std::vector<GradientColorKey>{}).Evaluate(0.3f), Color::White());
}

TEST(Gradient, VerticalTextureRunsFromTheBottomRowUp) {
    Gradient g = Gradient::Between(Color::Black(), Color::White());
    auto t = CreateVerticalGradientTexture(g, 1, 10);
    ASSERT_EQ(t->Width(), 1);
    ASSERT_EQ(t->Height(), 10);
    // Row y counted from the bottom is stored at Height() - 1 - y.
    auto row = [&](int y) { return t->GetPixel32(0, 9 - y); };
    EXPECT_EQ(row(0), (Rgba32{0, 0, 0, 255}));
    EXPECT_EQ(row(9), (Rgba32{255, 255, 255, 255}));
    // Ten rows make nine steps, so row y is sampled at y / 9 and both ends are reached exactly.
    // Row 3 falls at 1/3, and 255 / 3 = 85.
    EXPECT_EQ(row(3), ToRgba32(g.Evaluate(1.f / 3.f)));
    EXPECT_EQ(row(3), (Rgba32{85, 85, 85, 255}));
    EXPECT_EQ(t->WrapMode(), TextureWrapMode::Clamp);
    EXPECT_GT(t->Revision(), 0u) << "the texture comes back applied";
}

namespace {

// A painter of one texel on a transparent texture that counts its paintings.
Texture::Painter CountedPainter(int& paintings, int width, int height, int x, int y, Rgba32 texel) {
    // The counter is captured by reference and must outlive any texture that keeps this painter;
    // the rest is copied.
    return [&paintings, width, height, x, y, texel] {
        ++paintings;
        auto t = Texture::Create(width, height);
        t->SetPixel32(x, y, texel);
        return t;
    };
}

} // namespace

TEST(Texture, APaintedTextureGivesItsTexelsUpAndPaintsThemAgainWhenRead) {
    int paintings = 0;
    auto paint = CountedPainter(paintings, 2, 2, 1, 0, {10, 20, 30, 40});
    // This direct call is the first painting; the read after DropPixels makes the second.
    std::shared_ptr<Texture> painted = paint();
    painted->SetPainter(paint);
    const std::uint64_t revision = painted->Revision();
    painted->DropPixels();
    EXPECT_FALSE(painted->HoldsPixels());
    EXPECT_EQ(painted->GetPixel32(1, 0), (Rgba32{10, 20, 30, 40}));
    EXPECT_TRUE(painted->HoldsPixels());
    EXPECT_EQ(paintings, 2);
    // Painting the same texels again must not look like new content, or whatever compares
    // revisions would treat the texture as changed.
    EXPECT_EQ(painted->Revision(), revision) << "the same texels";

    // Without a painter the texels are the only copy: they stay.
    auto written = Texture::Create(2, 2);
    written->SetPixel32(0, 1, {1, 2, 3, 4});
    written->DropPixels();
    EXPECT_TRUE(written->HoldsPixels());
    EXPECT_EQ(written->GetPixel32(0, 1), (Rgba32{1, 2, 3, 4}));
}

TEST(Texture, ADeferredTextureIsPaintedOnItsFirstRead) {
    int paintings = 0;
    auto paint = CountedPainter(paintings, 3, 2, 2, 1, {1, 2, 3, 4});
    auto deferred = Texture::Deferred(3, 2, paint);
    EXPECT_EQ(deferred->Width(), 3);
    EXPECT_EQ(deferred->Height(), 2);
    EXPECT_GT(deferred->Revision(), 0u) << "ready to upload as it is";
    EXPECT_FALSE(deferred->HoldsPixels());
    EXPECT_EQ(paintings, 0) << "nothing is painted before a read";
    EXPECT_EQ(deferred->GetPixel32(2, 1), (Rgba32{1, 2, 3, 4}));
    // Row 1, column 2 of a texture 3 wide is texel 5, and its alpha is byte 5 * 4 + 3 = 23.
    EXPECT_EQ(deferred->Data()[(1 * 3 + 2) * 4 + 3], 4);
    EXPECT_EQ(paintings, 1) << "painted once";

    // A painter that makes another size is a fault, found at the read.
    auto wrong = Texture::Deferred(4, 2, paint);
    // `paint` makes 3 x 2 but 4 x 2 was declared. The mismatch can't be known until the painter
    // runs, whereas an empty size or a missing painter is refused at creation.
    EXPECT_THROW(wrong->Pixels(), InvalidOperationError);
    EXPECT_THROW(Texture::Deferred(0, 2, paint), InvalidArgumentError);
    EXPECT_THROW(Texture::Deferred(3, 2, nullptr), InvalidArgumentError);
}
