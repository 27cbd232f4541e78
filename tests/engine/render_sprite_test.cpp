/*
 * Pins down the arithmetic that places a sprite: its bounds in world units, its texture
 * coordinates, the limits on its rectangle and border, and its division into nine-slice quads.
 * World and target rectangles have y going up while v goes down the texture, so several cases use
 * uneven borders to catch a flipped axis. The expected numbers follow from the texture size, the
 * pivot and the pixels per unit.
 */
#include "engine/core/errors.h"
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Sprite, BoundsFollowPivotAndPixelsPerUnit) {
    auto tex = Texture::Create(200, 100);
    struct Case {
        Vector2 pivot;
        // At the default scale 200 x 100 texels span 2 x 1 units, and the centre is (0.5 - pivot)
        // times that size: pivot (0, 0) gives (1, 0.5).
        Vector2 center;
    } cases[] = {
        {{0.5f, 0.5f}, {0.f, 0.f}}, {{0.f, 0.f}, {1.f, 0.5f}}, {{1.f, 1.f}, {-1.f, -0.5f}}};
    for (const Case& c : cases) {
        auto s = Sprite::Create(tex, c.pivot);
        SpriteBounds b = s->Bounds();
        EXPECT_EQ(b.extents, (Vector2{1.f, 0.5f}));
        EXPECT_EQ(b.center, c.center) << c.pivot.x << "," << c.pivot.y;
    }
    auto dense = Sprite::Create(tex, Rect{0, 0, 50, 100}, {0.5f, 0.5f}, 50.f);
    EXPECT_EQ(dense->Bounds().Size(), (Vector2{1.f, 2.f}));
}

TEST(Sprite, UvsCoverTheRectWithVFromTheTop) {
    auto tex = Texture::Create(256, 128);
    auto s = Sprite::Create(tex, Rect{64, 32, 128, 64});
    // 64 / 256 and 32 / 128 give 0.25; the far edges, 192 / 256 and 96 / 128, give 0.75.
    EXPECT_EQ(s->Uv(), (UvRect{0.25f, 0.25f, 0.75f, 0.75f}));
    // The point is in texels of the whole texture, not of the sprite's rectangle, and the far edge
    // 256 is allowed.
    EXPECT_EQ(s->UvAt(256, 0), (Vector2{1.f, 0.f}));
}

TEST(Sprite, RejectsRectsOutsideTheTextureAndBadScales) {
    auto tex = Texture::Create(16, 16);
    EXPECT_THROW(Sprite::Create(nullptr, Rect{0, 0, 1, 1}), InvalidArgumentError);
    // 8 + 9 = 17, one texel past the right edge.
    EXPECT_THROW(Sprite::Create(tex, Rect{8, 0, 9, 16}), InvalidArgumentError);
    EXPECT_THROW(Sprite::Create(tex, Rect{0, -1, 4, 4}), InvalidArgumentError);
    EXPECT_THROW(Sprite::Create(tex, Rect{0, 0, 0, 4}), InvalidArgumentError);
    EXPECT_THROW(Sprite::Create(tex, {0.5f, 0.5f}, 0.f), InvalidArgumentError);
    auto s = Sprite::Create(tex);
    // Left and right borders add up to 17 of 16 texels. The 8 + 8 case below just fits, so borders
    // may meet but not overlap.
    EXPECT_THROW(s->SetBorder({10, 0, 7, 0}), InvalidArgumentError);
    EXPECT_THROW(s->SetBorder({-1, 0, 0, 0}), InvalidArgumentError);
    EXPECT_NO_THROW(s->SetBorder({8, 8, 8, 8}));
}

TEST(Sprite, SlicedQuadsKeepCornersAndStretchTheMiddle) {
    auto tex = Texture::Create(100, 100);
    auto s = Sprite::Create(tex);
    EXPECT_EQ(SlicedQuads(*s, Rect{0, 0, 300, 50}).size(), 1u) << "no border: one quad";

    s->SetBorder({10, 20, 30, 40}); // left, bottom, right, top
    std::vector<SpriteQuad> q = SlicedQuads(*s, Rect{0, 0, 300, 200});
    // Three rows of three, from the bottom left: index 0 is a corner, 4 the centre and 8 the
    // opposite corner.
    ASSERT_EQ(q.size(), 9u);
    // Bottom-left corner: target-sized as the border, UVs from the texture's
    // bottom-left (v grows downwards, so the bottom rows have the large v).
    EXPECT_EQ(q[0].rect, (Rect{0, 0, 10, 20}));
    EXPECT_EQ(q[0].uv, (UvRect{0.f, 0.8f, 0.1f, 1.f}));
    // Centre stretches over what is left.
    EXPECT_EQ(q[4].rect, (Rect{10, 20, 260, 140}));
    // 300 - 10 - 30 = 260 wide and 200 - 20 - 40 = 140 high, whereas the UVs still cover the
    // texture's own middle, 60 x 40 texels.
    EXPECT_EQ(q[4].uv, (UvRect{0.1f, 0.4f, 0.7f, 0.8f}));
    // Top-right corner.
    EXPECT_EQ(q[8].rect, (Rect{270, 160, 30, 40}));
    EXPECT_EQ(q[8].uv, (UvRect{0.7f, 0.f, 1.f, 0.4f}));

    // Too small for its borders: they shrink in proportion, the middle vanishes.
    std::vector<SpriteQuad> small = SlicedQuads(*s, Rect{0, 0, 20, 200});
    // The side borders want 10 + 30 = 40 but have 20, so both are halved to 5 and 15. The empty
    // middle column is dropped, leaving two columns of three rows, and index 1 is now the
    // right-hand column.
    ASSERT_EQ(small.size(), 6u);
    EXPECT_FLOAT_EQ(small[0].rect.width, 5.f);
    EXPECT_FLOAT_EQ(small[1].rect.width, 15.f);

    // Border scale maps texels to target units.
    EXPECT_EQ(SlicedQuads(*s, Rect{0, 0, 300, 200}, 0.5f)[0].rect, (Rect{0, 0, 5, 10}));
}
