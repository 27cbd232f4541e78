// Telling a frame that puts something new on screen from one that repeats
// what is shown: what an idle window skips, and what it must not.
#include <gtest/gtest.h>

#include "engine/render/frame_change.h"

using namespace engine;

namespace {

// Each call builds a fresh list, so two of them can match by what they hold but not by being the
// same object. Corners and UVs pair up by index round the quad; `x` shifts it without changing its
// size.
DrawList Quad(const std::shared_ptr<Texture>& texture, float x,
              Rgba32 colour = {255, 255, 255, 255}) {
    DrawList list;
    list.Reset(100, 100, Color::Black());
    const Vector2 position[4] = {{x, 0.f}, {x + 10.f, 0.f}, {x + 10.f, 10.f}, {x, 10.f}};
    const Vector2 uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    list.AddQuad(texture, position, uv, colour);
    return list;
}

} // namespace

TEST(FrameChange, OnlyAFrameThatLooksDifferentCountsAsChanged) {
    auto texture = Texture::Create(4, 4);
    FrameChange change;
    EXPECT_TRUE(change.Changed(Quad(texture, 0.f))) << "the first frame is always new";
    EXPECT_FALSE(change.Changed(Quad(texture, 0.f)));

    struct Case {
        const char* what;
        DrawList list;
    };
    DrawList cleared = Quad(texture, 0.f);
    cleared.clearColor = Color::White();
    DrawList resized = Quad(texture, 0.f);
    resized.width = 120;
    DrawList twice = Quad(texture, 0.f);
    const Vector2 p[4] = {{50.f, 0.f}, {60.f, 0.f}, {60.f, 10.f}, {50.f, 10.f}};
    const Vector2 uv[4] = {};
    // The first quad stays as it was, so the extra untextured one is the sole difference from the
    // base list.
    twice.AddQuad(nullptr, p, uv, {0, 0, 0, 255});
    Case cases[] = {
        {"moved", Quad(texture, 1.f)},
        {"tinted", Quad(texture, 0.f, {255, 0, 0, 255})},
        {"another texture", Quad(Texture::Create(4, 4), 0.f)},
        {"cleared in another colour", cleared},
        {"another screen size", resized},
        {"one more quad", twice},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(change.Changed(c.list)) << c.what;
        EXPECT_FALSE(change.Changed(c.list)) << c.what << ", the second time";
        // Going back to the base quad shows that the case's list was remembered as the last frame,
        // and makes the base the picture the next case is compared with.
        EXPECT_TRUE(change.Changed(Quad(texture, 0.f))) << "back from " << c.what;
    }
}

TEST(FrameChange, NewTexelsOrALostPictureMakeTheSameListNew) {
    auto atlas = Texture::Create(4, 4);
    FrameChange change;
    // The result is not needed here; the call makes this list the remembered frame.
    change.Changed(Quad(atlas, 0.f));
    atlas->SetPixel32(1, 1, {255, 255, 255, 255});
    // The list's geometry and texture stay the same; what moves is the texture's revision, which
    // Apply raises and SetPixel32 alone does not.
    atlas->Apply();
    EXPECT_TRUE(change.Changed(Quad(atlas, 0.f))) << "a glyph was added to the page";
    EXPECT_FALSE(change.Changed(Quad(atlas, 0.f)));
    change.Forget();
    EXPECT_TRUE(change.Changed(Quad(atlas, 0.f))) << "the window was uncovered";
}
