// The draw list: projection of turning pieces, face culling, draw order, and
// the user interface's rectangles, tints and text on screens of several shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/compose/draw_list_builder.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "tests/engine/render_scene.h"

using namespace engine;
using namespace render_scene;

namespace {

// Edges are in screen pixels with y growing downwards, so top is the smaller y and height() comes
// out positive. The field order matters, because the tests fill a Box by position.
struct Box {
    float left, top, right, bottom;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
};

Box BoundsOf(const DrawList& list, const DrawBatch& batch) {
    // The box starts inside out, so the first vertex replaces all four edges. A batch without
    // vertices would keep these values and report a width of -2e9, which is why the tests check
    // that there is a batch before measuring it.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (std::uint32_t i = 0; i < batch.vertexCount; ++i) {
        Vector2 p = list.vertices[batch.firstVertex + i].position;
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.top = std::min(b.top, p.y);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

// Members are built in the order written, so the Runtime exists before the art and the builder and
// is destroyed after them. Keep it first.
struct DrawListTest : ::testing::Test {
    Runtime rt;
    Art art;
    DrawListBuilder builder;
    DrawList list;

    // The screen size is static and outlasts a test, so each fixture sets it again. Without this,
    // a test that resizes the screen would change the pixel positions expected by the next one.
    DrawListTest() { Screen::SetSize(1080, 1920); }
    // The same list is filled again on each call. Copy out what is to be compared across two
    // builds, as the Box values are, rather than keeping references to batches or vertices.
    void Build() { builder.Build(list); }
    // The batches drawn with a texture, in draw order.
    std::vector<const DrawBatch*> BatchesOf(const std::shared_ptr<Sprite>& sprite) const {
        std::vector<const DrawBatch*> out;
        for (const DrawBatch& b : list.batches)
            if (b.texture.get() == sprite->GetTexture().get()) out.push_back(&b);
        return out;
    }
};

} // namespace

// Camera size 5 on a 1920 pixel high screen: 192 pixels per world unit, and a
// piece is 0.8 units across. Upright rectangles are drawn to whole pixels, so
// sizes are compared to the pixel.
TEST_F(DrawListTest, ATurningPieceIsForeshortenedAndShowsTheFaceTowardsTheCamera) {
    MakeCamera(5.f);
    SceneObject& piece = MakePiece(art, nullptr, {});
    struct Case {
        float degrees;
        bool frontShows;
    };
    // The angles go round 90°, where the piece is edge on and its height would be zero. 85° and
    // 95° lie close on either side, so they pin down where the front gives way to the back.
    for (Case c : {Case{0.f, true}, Case{30.f, true}, Case{60.f, true}, Case{85.f, true},
                   Case{95.f, false}, Case{120.f, false}, Case{180.f, false}}) {
        SCOPED_TRACE(c.degrees);
        piece.transform().SetLocalRotation(Quaternion::AngleAxis(c.degrees, {1.f, 0.f, 0.f}));
        Build();
        ASSERT_EQ(list.batches.size(), 1u); // one face only
        const DrawBatch& b = list.batches[0];
        EXPECT_EQ(b.texture.get(), (c.frontShows ? art.front : art.back)->GetTexture().get());
        Box box = BoundsOf(list, b);
        // A piece is 0.8 * 192 = 153.6 pixels across. Turning about the x axis scales only the
        // height, by the cosine: 76.8 pixels at 60°. At 120° the cosine is -0.5, so fabs gives the
        // same 76.8, now with the back showing. The middle stays at (540, 960) throughout.
        const float full = 0.8f * 192.f;
        EXPECT_NEAR(box.width(), full, 1.f);
        EXPECT_NEAR(box.height(), full * std::fabs(std::cos(c.degrees * kDeg2Rad)), 1.f);
        EXPECT_NEAR((box.top + box.bottom) * 0.5f, 960.f, 1.f);
        EXPECT_NEAR((box.left + box.right) * 0.5f, 540.f, 1.f);
    }
}

TEST_F(DrawListTest, AFaceTurnedAboutADiagonalAxisIsSquashedAcrossThatAxis) {
    MakeCamera(5.f);
    SceneObject& piece = MakePiece(art, nullptr, {});
    // About the x axis turned 90° in the plane (the y axis): the width shrinks.
    piece.transform().SetLocalRotation(Quaternion::AngleAxis(60.f, Vector3::Up()));
    Build();
    ASSERT_EQ(list.batches.size(), 1u);
    Box box = BoundsOf(list, list.batches[0]);
    // cos 60° is 0.5, so the width falls from 153.6 to 76.8 pixels while the height, along the
    // axis of the turn, keeps its full 153.6.
    EXPECT_NEAR(box.width(), 0.8f * 192.f * 0.5f, 1.f);
    EXPECT_NEAR(box.height(), 0.8f * 192.f, 1.f);
}

TEST_F(DrawListTest, WorldSpritesFollowTheCameraAndTheirParents) {
    Camera& camera = MakeCamera(5.f);
    camera.transform().SetLocalPosition({1.f, 2.f, -10.f});
    auto& parent = SceneObject::Create("Parent");
    parent.transform().SetLocalPosition({2.f, 3.f, 0.f});
    parent.transform().SetLocalScale({2.f, 2.f, 1.f});
    auto& tile = SceneObject::Create("Tile", &parent);
    // The parent's scale doubles this offset too: 0.5 becomes 1, and with the parent at x = 2 the
    // tile's centre lands at x = 3. Its y is the parent's 3, as the offset there is zero.
    tile.transform().SetLocalPosition({0.5f, 0.f, 0.f});
    AddSprite(tile, art.hex, 0);
    Build();
    ASSERT_EQ(list.batches.size(), 1u);
    Box box = BoundsOf(list, list.batches[0]);
    // World centre (3, 3) is (2, 1) from the camera: 384 px right, 192 up.
    EXPECT_NEAR((box.left + box.right) * 0.5f, 540.f + 384.f, 1.f);
    // World y grows upwards and screen y downwards, so one unit above the camera's centre is
    // subtracted: 960 - 192 = 768.
    EXPECT_NEAR((box.top + box.bottom) * 0.5f, 960.f - 192.f, 1.f);
    EXPECT_NEAR(box.height(), 2.f * 192.f, 1.f); // 1 unit high, scaled twice
}

TEST_F(DrawListTest, SortingOrderThenDepthThenCreationDecideWhatIsOnTop) {
    MakeCamera(5.f);
    // Each sprite has its own texture, to be told apart in the batches.
    auto own = [&](const char* name, int order, float z) {
        auto t = HexTexture();
        auto s = Sprite::Create(t, {0.5f, 0.5f}, 56.f);
        auto& o = SceneObject::Create(name);
        o.transform().SetLocalPosition({0.f, 0.f, z});
        AddSprite(o, s, order);
        return t.get();
    };
    // The sprites are made almost in the reverse of the order expected, so drawing them as created
    // would fail. Only the two bottom ones, equal in order and depth, are expected in creation
    // order. Of the middle two, z = 1 is the farther and has to come first, so that z = -1 covers
    // it.
    const Texture* top = own("Top", 2, 0.f);
    const Texture* nearMiddle = own("NearMiddle", 1, -1.f);
    const Texture* farMiddle = own("FarMiddle", 1, 1.f);
    const Texture* firstBottom = own("FirstBottom", 0, 0.f);
    const Texture* secondBottom = own("SecondBottom", 0, 0.f);
    Build();
    ASSERT_EQ(list.batches.size(), 5u);
    const Texture* expected[] = {firstBottom, secondBottom, farMiddle, nearMiddle, top};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(list.batches[i].texture.get(), expected[i]) << i;
}

TEST_F(DrawListTest, HiddenDisabledAndOffScreenSpritesAreLeftOut) {
    MakeCamera(5.f);
    auto& shown = SceneObject::Create("Shown");
    AddSprite(shown, art.hex, 0);
    auto& inactive = SceneObject::Create("Inactive");
    AddSprite(inactive, art.hex, 0);
    inactive.SetActive(false);
    auto& disabled = SceneObject::Create("Disabled");
    AddSprite(disabled, art.hex, 0).SetEnabled(false);
    auto& clear = SceneObject::Create("Clear");
    AddSprite(clear, art.hex, 0).SetColor(Color::Clear());
    auto& away = SceneObject::Create("Away");
    // The camera shows 540 / 192 = 2.8125 units to either side of its centre, so x = 40 is far
    // outside the view.
    away.transform().SetLocalPosition({40.f, 0.f, 0.f});
    AddSprite(away, art.hex, 0);
    auto& empty = SceneObject::Create("NoSprite");
    empty.AddComponent<SpriteRenderer>();
    Build();
    // Two triangles are the single quad of "Shown". Each of the other objects has just one reason
    // to be left out, so a higher count means that one of those reasons is no longer honoured.
    EXPECT_EQ(list.TriangleCount(), 2u);
}

TEST_F(DrawListTest, ASlicedSpriteAtItsOwnSizeKeepsItsCorners) {
    MakeCamera(5.f);
    auto& o = SceneObject::Create("Panel");
    auto& r = AddSprite(o, art.rounded, 0);
    r.SetSize({3.f, 1.f}); // 300 x 100 texels' worth at 100 per unit
    Build();
    // Nine slices of two triangles each make 18: four corners, four edges and the middle.
    EXPECT_EQ(list.TriangleCount(), 18u);
    Box box = BoundsOf(list, list.batches[0]);
    EXPECT_NEAR(box.width(), 3.f * 192.f, 1.f);
    // The top-left corner slice is 12 texels = 0.12 units square.
    const DrawVertex* v = &list.vertices[0];
    // Vertices of a quad run from the top left to the top right, then down, so v[1] gives the
    // slice's width and v[3] its height. The corner stays 0.12 * 192 = 23.04 pixels both ways,
    // although the panel is three times as wide as it is high.
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 0.12f * 192.f, 1.f);
    EXPECT_NEAR(v[3].position.y - v[0].position.y, 0.12f * 192.f, 1.f);
}

TEST_F(DrawListTest, TheClearColourIsTheMainCamerasBackground) {
    MakeCamera(5.f, Color::Hex(0x123456));
    Build();
    EXPECT_EQ(list.clearColor, Color::Hex(0x123456));
    EXPECT_EQ(list.width, 1080);
    EXPECT_EQ(list.height, 1920);
    // The scene holds a camera and nothing to draw, so the colour and the size have to be filled
    // in even when there are no batches.
    EXPECT_TRUE(list.batches.empty());
}

// ---- the user interface ------------------------------------------------------------

namespace {

// The canvas is made by a member initialiser, which runs after the base fixture is complete, so
// the Runtime and the screen size are in place by then. It is a reference, and the fixture does
// not own the object.
struct UiDrawTest : DrawListTest {
    SceneObject& canvas = MakeCanvas();

    // Without a sprite the image is a plain coloured rectangle. Several of these can share one
    // batch, which the anchor test relies on.
    Image& AddImage(SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
                    std::shared_ptr<Sprite> sprite = nullptr) {
        auto& o = SceneObject::Create("Image", &parent);
        Place(o, anchor, position, size);
        auto& image = o.AddComponent<Image>();
        image.SetSprite(std::move(sprite));
        return image;
    }
};

} // namespace

TEST_F(UiDrawTest, ControlsKeepTheirAnchorsOnTallAndWideScreens) {
    struct Screen_ {
        int width, height;
        float scale; // min(width / 1080, height / 1920)
    };
    AddImage(canvas, {1.f, 1.f}, {-20.f, -30.f}, {200.f, 100.f});
    AddImage(canvas, {0.5f, 0.f}, {0.f, 40.f}, {300.f, 80.f});
    auto& full = SceneObject::Create("Full", &canvas);
    full.AddComponent<RectTransform>().Stretch();
    full.AddComponent<Image>();
    // At 1536 x 2048 the ratios are 1.42 and 1.07, and the smaller wins, so a 200 unit width
    // becomes 213.3 pixels. At 1080 x 2340 the width holds the scale at 1, and the extra height
    // only moves the anchored controls further apart.
    for (Screen_ s : {Screen_{1080, 1920, 1.f}, Screen_{1080, 2340, 1.f},
                      Screen_{1536, 2048, 2048.f / 1920.f}, Screen_{540, 960, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height);
        Screen::SetSize(s.width, s.height);
        Build();
        ASSERT_EQ(list.batches.size(), 1u); // untextured, one batch
        ASSERT_EQ(list.vertices.size(), 12u);
        // All three images share one batch, so BoundsOf would measure them together. This takes
        // four vertices at a time instead; the quads follow the order in which the images were
        // made: corner, bottom, full.
        auto box = [&](int quad) {
            Box b{1e9f, 1e9f, -1e9f, -1e9f};
            for (int i = 0; i < 4; ++i) {
                Vector2 p = list.vertices[quad * 4 + i].position;
                b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x),
                     std::max(b.bottom, p.y)};
            }
            return b;
        };
        const float k = s.scale, w = static_cast<float>(s.width), h = static_cast<float>(s.height);
        Box c = box(0), b = box(1), f = box(2);
        // The offset runs from the anchor to the control's matching edge, not to its centre: with
        // anchor (1, 1) and offset (-20, -30) the right edge is 20 units in and the top edge 30
        // units down.
        EXPECT_NEAR(c.right, w - 20.f * k, 1.f);
        EXPECT_NEAR(c.top, 30.f * k, 1.f);
        EXPECT_NEAR(c.width(), 200.f * k, 1.f);
        EXPECT_NEAR(c.height(), 100.f * k, 1.f);
        EXPECT_NEAR((b.left + b.right) * 0.5f, w * 0.5f, 1.f);
        EXPECT_NEAR(b.bottom, h - 40.f * k, 1.f);
        EXPECT_NEAR(b.height(), 80.f * k, 1.f);
        EXPECT_NEAR(f.left, 0.f, 1.f);
        EXPECT_NEAR(f.top, 0.f, 1.f);
        EXPECT_NEAR(f.right, w, 1.f);
        EXPECT_NEAR(f.bottom, h, 1.f);
    }
}

TEST_F(UiDrawTest, AButtonsImageTakesItsTintAndADisabledButtonIsFaded) {
    Button& button =
        MakeButton(art, canvas, "Go", {0.5f, 0.5f}, {}, {400.f, 150.f}, Color::Hex(0xFFC043));
    // Builds afresh, so it sees the button's present state, and finds the image by its texture
    // because the caption may be drawn too. An ASSERT cannot be used in a lambda that returns a
    // value, so a missing image is recorded with ADD_FAILURE and a default colour is returned.
    auto imageColour = [&] {
        Build();
        for (const DrawBatch& b : list.batches)
            if (b.texture.get() == art.rounded->GetTexture().get())
                return list.vertices[b.firstVertex].color;
        ADD_FAILURE() << "no button image drawn";
        return Rgba32{};
    };
    Rgba32 normal = imageColour();
    // The hex digits FF, C0 and 43 are 255, 192 and 67, so a button at rest shows its own colour
    // unchanged and opaque.
    EXPECT_EQ(normal, (Rgba32{255, 192, 67, 255}));
    button.SetPressed(true);
    Rgba32 pressed = imageColour();
    EXPECT_EQ(pressed, ToRgba32(Color::Hex(0xFFC043) * button.pressedTint));
    // The press is released first, so the next reading shows the disabled tint alone.
    button.SetPressed(false);
    button.SetInteractable(false);
    Rgba32 disabled = imageColour();
    EXPECT_EQ(disabled.a, ToRgba32(button.disabledTint).a);
    EXPECT_LT(disabled.a, 128);
}

TEST_F(UiDrawTest, ACanvasGroupFadesEverythingBelowIt) {
    auto& panel = SceneObject::Create("Panel", &canvas);
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& image = AddImage(panel, {0.5f, 0.5f}, {}, {100.f, 100.f});
    image.SetColor({1.f, 1.f, 1.f, 0.8f});
    Build();
    ASSERT_EQ(list.vertices.size(), 4u);
    // The alphas multiply: 0.5 * 0.8 = 0.4, or 102 of 255. With the group at zero no vertices are
    // expected at all, rather than a quad that cannot be seen.
    EXPECT_EQ(list.vertices[0].color.a, ToRgba32({0.f, 0.f, 0.f, 0.4f}).a);
    panel.GetComponent<CanvasGroup>()->SetAlpha(0.f);
    Build();
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(UiDrawTest, FilledImagesShowTheirShare) {
    Image& image = AddImage(canvas, {0.f, 0.f}, {0.f, 0.f}, {400.f, 200.f}, art.front);
    image.SetType(Image::Type::Filled);
    RectTransform& rt = *image.GetComponent<RectTransform>();
    // With the pivot in its lower left corner, the image covers x 0 to 400 and y 1720 to 1920 on
    // the screen, which the positions below count on.
    rt.pivot = {0.f, 0.f};
    image.SetFillAmount(0.25f);
    Build();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_NEAR(list.vertices[1].position.x - list.vertices[0].position.x, 100.f, 1.f);
    // The texture coordinates are cut at the same quarter as the rectangle, so the picture is
    // cropped and not squeezed.
    EXPECT_NEAR(list.vertices[1].uv.x, 0.25f, 1e-5f);

    image.SetFillMethod(Image::FillMethod::Vertical);
    Build();
    // A quarter of 200 is 50 pixels, from y = 1870 down to 1920.
    EXPECT_NEAR(list.vertices[3].position.y - list.vertices[0].position.y, 50.f, 1.f);
    EXPECT_NEAR(list.vertices[3].position.y, 1920.f, 1.f); // grows from the bottom

    image.SetFillMethod(Image::FillMethod::Radial360);
    // The counts fit a fan of one triangle plus one for each corner the sweep has passed: 0.1
    // passes none, 0.3 one, 0.6 two and 0.9 all four.
    for (auto [amount, triangles] :
         {std::pair{0.1f, 1u}, std::pair{0.3f, 2u}, std::pair{0.6f, 3u}, std::pair{0.9f, 5u}}) {
        image.SetFillAmount(amount);
        Build();
        EXPECT_EQ(list.TriangleCount(), triangles) << amount;
    }
    image.SetFillAmount(0.f);
    Build();
    EXPECT_EQ(list.TriangleCount(), 0u);
    // A full circle is drawn as the plain two-triangle quad again, not as a fan.
    image.SetFillAmount(1.f);
    Build();
    EXPECT_EQ(list.TriangleCount(), 2u);
}

TEST_F(UiDrawTest, TextIsLaidOutOnceAndAgainOnlyWhenItChanges) {
    Text& label = AddLabel(canvas, "Level 12", 60.f, Color::White());
    Build();
    // TextLayoutCount adds up over the builder's life, so an unchanged number after a build means
    // the stored layout was used again.
    ASSERT_EQ(builder.TextLayoutCount(), 1u);
    std::size_t glyphs = list.vertices.size() / 4;
    EXPECT_EQ(glyphs, 7u); // the space has no quad
    Build();
    Build();
    EXPECT_EQ(builder.TextLayoutCount(), 1u);
    label.SetText("Level 13");
    Build();
    EXPECT_EQ(builder.TextLayoutCount(), 2u);
    Screen::SetSize(540, 960); // the canvas scale changes the pixel size
    Build();
    EXPECT_EQ(builder.TextLayoutCount(), 3u);
    // A build that no longer meets the label drops its layout, so texts that have gone do not pile
    // up in the cache.
    label.sceneObject().SetActive(false);
    Build();
    EXPECT_EQ(builder.CachedTextCount(), 0u);
}

TEST_F(UiDrawTest, AScaledPanelScalesItsTextWithoutALayout) {
    auto& panel = SceneObject::Create("Panel", &canvas);
    Place(panel, {0.5f, 0.5f}, {}, {800.f, 400.f});
    AddLabel(panel, "Hi", 100.f, Color::White());
    Build();
    Box full = BoundsOf(list, list.batches[0]);
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.f});
    Build();
    Box half = BoundsOf(list, list.batches[0]);
    // The panel's scale is applied to glyphs already laid out, so shrinking it costs no layout,
    // whereas a new screen size does. At scale zero nothing is drawn.
    EXPECT_EQ(builder.TextLayoutCount(), 1u);
    EXPECT_NEAR(half.width(), full.width() * 0.5f, 1.f);
    EXPECT_NEAR(half.height(), full.height() * 0.5f, 1.f);
    EXPECT_NEAR((half.left + half.right) * 0.5f, (full.left + full.right) * 0.5f, 1.f);
    panel.transform().SetLocalScale({0.f, 0.f, 1.f});
    Build();
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(UiDrawTest, TheUserInterfaceIsDrawnOverTheWorldInCanvasOrder) {
    MakeCamera(5.f);
    auto& piece = SceneObject::Create("World");
    AddSprite(piece, art.hex, 100);
    auto& upper = MakeCanvas();
    upper.GetComponent<Canvas>()->SetSortingOrder(5);
    // The upper canvas gets its image first, so the order of creation cannot give the expected
    // result; the sorting order of 5 must. The world sprite's 100 is higher than that and still
    // comes first, since it is not weighed against the canvases.
    AddImage(upper, {0.5f, 0.5f}, {}, {10.f, 10.f}, art.back);
    AddImage(canvas, {0.5f, 0.5f}, {}, {10.f, 10.f}, art.front);
    Build();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].texture.get(), art.hex->GetTexture().get());
    EXPECT_EQ(list.batches[1].texture.get(), art.front->GetTexture().get());
    EXPECT_EQ(list.batches[2].texture.get(), art.back->GetTexture().get());
}
