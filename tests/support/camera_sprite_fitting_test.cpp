// Fitting the picture to the device: the camera's size on screens of several
// shapes, sprites scaled to a world size, gradient sprites and points labels.
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "support/fitting_scene_fields.h"
#include "support/utils.h"

using namespace engine;

namespace {

// Frame() advances the game by 1/60 s, which lets the tests below express life times as frame
// counts.
struct Fitting : ::testing::Test {
    Runtime rt;
    void Frame() { rt.RunFrame(1.f / 60); }

    // The minimum aspect is set before the BuildScope closes, because the sizer has done its one
    // sizing by the time this returns. A value set later would come too late for it.
    AutoCameraSizer& MakeSizedCamera(float minAspect) {
        BuildScope scope;
        auto& o = SceneObject::Create("Main Camera");
        o.AddComponent<Camera>();
        auto& sizer = o.AddComponent<AutoCameraSizer>();
        SceneFields<AutoCameraSizer>::SetMinAspect(sizer, minAspect);
        return sizer;
    }

    // The texture gets size times ppu pixels, and the cast drops any fraction, so choose sizes
    // that give whole pixels: 1 by 0.5 units at 50 pixels per unit is a texture of 50 by 25.
    static std::shared_ptr<Sprite> SpriteOfSize(float width, float height, float ppu = 100.f) {
        auto t = Texture::Create(static_cast<int>(width * ppu), static_cast<int>(height * ppu));
        return Sprite::Create(t, {0.5f, 0.5f}, ppu);
    }
};

} // namespace

// The size is half the visible height: 3.5 times height / width, with that ratio kept at minAspect
// or above. 1080x1920 gives 3.5 * 1.7778 = 6.2222. For 1536x2048 the ratio 1.3333 is below 1.5, so
// the size is 3.5 * 1.5 = 5.25 and the width grows to 2 * 5.25 * 0.75 = 7.875 units.
TEST_F(Fitting, TheCameraShowsSevenUnitsAcrossUnlessTheScreenIsTooWide) {
    struct Case {
        int width, height;
        float size, visibleWidth;
    };
    for (Case c : {Case{1080, 1920, 6.2222f, 7.f}, Case{1536, 2048, 5.25f, 7.875f},
                   Case{1080, 2340, 7.5833f, 7.f}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        // The screen must have its size before the camera is made, since the sizer reads it while
        // being built.
        Screen::SetSize(c.width, c.height);
        AutoCameraSizer& sizer = MakeSizedCamera(1.5f);
        Camera& camera = *sizer.GetComponent<Camera>();
        EXPECT_TRUE(sizer.Initialized());
        EXPECT_NEAR(camera.orthographicSize(), c.size, 1e-4f);
        Vector2 half = camera.HalfExtents({float(c.width), float(c.height)});
        EXPECT_NEAR(half.x * 2.f, c.visibleWidth, 1e-4f);
        // A sizer does its work once, so each screen gets a new camera and the old one is removed
        // first.
        DestroyImmediate(sizer.sceneObject());
    }
}

TEST_F(Fitting, TheCameraIsSizedOnceAndNotAgainAfterTheScreenChanges) {
    Screen::SetSize(1080, 1920);
    AutoCameraSizer& sizer = MakeSizedCamera(1.5f);
    Camera& camera = *sizer.GetComponent<Camera>();
    Screen::SetSize(1536, 2048);
    // Neither a second Init() nor a frame may size the camera again; sizing for the new screen
    // would give 5.25 instead of 6.2222.
    sizer.Init();
    Frame();
    EXPECT_NEAR(camera.orthographicSize(), 6.2222f, 1e-4f);
}

TEST_F(Fitting, WithoutACameraTheSizerStaysUninitialized) {
    // Declared before the scope, so the capture is still in place when the scope closes at the end
    // of the test.
    LogCapture log;
    BuildScope scope;
    auto& o = SceneObject::Create("NoCamera");
    auto& sizer = o.AddComponent<AutoCameraSizer>();
    // The failed Init() must leave the sizer marked as uninitialized, not half done.
    EXPECT_THROW(sizer.Init(), InvalidOperationError);
    EXPECT_FALSE(sizer.Initialized());
}

TEST_F(Fitting, ASpriteIsScaledToCoverItsWorldSizeAndRefitWhenItChanges) {
    SpriteRenderer* renderer = nullptr;
    {
        BuildScope scope;
        auto& o = SceneObject::Create("Background");
        renderer = &o.AddComponent<SpriteRenderer>();
        renderer->SetSprite(SpriteOfSize(2.f, 1.f));
        auto& resizer = o.AddComponent<SpriteRenderReSizer>();
        SceneFields<SpriteRenderReSizer>::SetWorldRelSize(resizer, {7.f, 3.f});
    }
    Transform& t = renderer->transform();
    // The scale is the world size divided by the sprite's own size, for each axis alone: 7 / 2 =
    // 3.5 and 3 / 1 = 3. The proportions of the picture are not kept, and z stays 1.
    EXPECT_EQ(t.localScale(), (Vector3{3.5f, 3.f, 1.f}));

    // Another sprite: refitted on the next frame.
    renderer->SetSprite(SpriteOfSize(1.f, 0.5f, 50.f));
    // Setting a sprite does not touch the scale by itself; until a frame runs, the old fit
    // remains.
    EXPECT_EQ(t.localScale(), (Vector3{3.5f, 3.f, 1.f}));
    Frame();
    // The new sprite measures 1 by 0.5 units, so the scale becomes 7 / 1 = 7 and 3 / 0.5 = 6.
    EXPECT_EQ(t.localScale(), (Vector3{7.f, 6.f, 1.f}));

    // No sprite: the scale stays; a scale set by hand is kept until the
    // sprite changes again.
    renderer->SetSprite(nullptr);
    Frame();
    EXPECT_EQ(t.localScale(), (Vector3{7.f, 6.f, 1.f}));
    // With no sprite there is no size to divide by, so the resizer leaves even this scale alone.
    t.SetLocalScale({1.f, 1.f, 1.f});
    Frame();
    EXPECT_EQ(t.localScale(), (Vector3{1.f, 1.f, 1.f}));
    renderer->SetSprite(SpriteOfSize(2.f, 1.f));
    Frame();
    EXPECT_EQ(t.localScale(), (Vector3{3.5f, 3.f, 1.f}));
}

TEST_F(Fitting, AGradientTextureRunsFromItsBottomRowToItsTopRow) {
    auto texture = MyGame::Utils::CreateTexture(Gradient::Between(Color::Black(), Color::White()));
    ASSERT_EQ(texture->Width(), 1);
    ASSERT_EQ(texture->Height(), 10);
    EXPECT_EQ(texture->WrapMode(), TextureWrapMode::Clamp);
    // The revision has moved past 0, which shows that the pixels were applied and not just
    // written.
    EXPECT_GT(texture->Revision(), 0u); // uploaded
    // Row y from the bottom is stored at 9 - y.
    auto row = [&](int y) { return texture->GetPixel32(0, 9 - y); };
    EXPECT_EQ(row(0), (Rgba32{0, 0, 0, 255}));
    EXPECT_EQ(row(9), (Rgba32{255, 255, 255, 255}));
    // Ten rows span the gradient in nine steps, so both ends are hit exactly and row 3 is sampled
    // at 3 / 9 = 1/3.
    EXPECT_EQ(row(3), ToRgba32(Color{1.f / 3.f, 1.f / 3.f, 1.f / 3.f, 1.f}));
}

TEST_F(Fitting, AGradientSpriteIsBuiltAtCreationAndAgainForANewGradient) {
    SpriteRenderer* renderer = nullptr;
    GradientSpriteRenderer* gradient = nullptr;
    {
        BuildScope scope;
        auto& o = SceneObject::Create("Sky");
        renderer = &o.AddComponent<SpriteRenderer>();
        gradient = &o.AddComponent<GradientSpriteRenderer>();
        // Gradient and pivot are set inside the scope, so the sprite built at creation uses them
        // and is there as soon as the scope closes.
        SceneFields<GradientSpriteRenderer>::SetGradient(
            *gradient, Gradient::Between(Color::Hex(0x121735), Color::Hex(0x2E3A78)));
        SceneFields<GradientSpriteRenderer>::SetPivot(*gradient, {0.5f, 0.f});
    }
    std::shared_ptr<Sprite> first = renderer->sprite();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->TextureRect(), (Rect{0.f, 0.f, 1.f, 10.f}));
    EXPECT_EQ(first->Pivot(), (Vector2{0.5f, 0.f}));
    EXPECT_EQ(first->PixelsPerUnit(), 100.f);
    // Stored row 9 is the bottom of the picture and therefore holds the gradient's first colour.
    EXPECT_EQ(first->GetTexture()->GetPixel32(0, 9), ToRgba32(Color::Hex(0x121735)));

    // A new gradient is rebuilt inside the call, without waiting for a frame. Holding first keeps
    // the old sprite and texture alive, so the pointer comparisons below cannot be fooled by
    // reused memory.
    gradient->SetGradient(Gradient::Between(Color::Black(), Color::Black()));
    std::shared_ptr<Sprite> second = renderer->sprite();
    EXPECT_NE(second, first);
    EXPECT_NE(second->GetTexture(), first->GetTexture());
    EXPECT_EQ(gradient->Gradient(), Gradient::Between(Color::Black(), Color::Black()));
    EXPECT_EQ(second->GetTexture()->GetPixel32(0, 0), (Rgba32{0, 0, 0, 255}));
}

TEST_F(Fitting, APointsLabelShowsItsValueAndGoesAfterItsLifeTime) {
    Text* label = nullptr;
    PointsFeedback* feedback = nullptr;
    // The Ref turns false once the object is destroyed. The raw label and feedback pointers must
    // not be used after that point.
    Ref<SceneObject> object;
    {
        BuildScope scope;
        auto& o = SceneObject::Create("Points");
        object = &o;
        label = &o.AddComponent<Text>();
        feedback = &o.AddComponent<PointsFeedback>();
        SceneFields<PointsFeedback>::SetText(*feedback, label);
        SceneFields<PointsFeedback>::SetLifeTime(*feedback, 0.5f);
    }
    struct Case {
        int value;
        const char* shown;
    };
    // Values above zero get a plus sign, zero and below a minus sign, which is put before the
    // number's own text: -3 is shown as "--3".
    for (Case c : {Case{5, "+5"}, Case{120, "+120"}, Case{0, "-0"}, Case{-3, "--3"}}) {
        feedback->SetValue(c.value);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(feedback->Value(), c.value);
    }
    // A life time of 0.5 s is 30 frames of 1/60 s, so the label must still be there after 29.
    for (int i = 0; i < 29; ++i)
        Frame();
    EXPECT_TRUE(object);
    Frame(); // 30 frames of 1/60 s
    EXPECT_FALSE(object);
}

TEST_F(Fitting, APointsLabelLivesThreeSecondsUnlessTheSceneSaysOtherwise) {
    Ref<SceneObject> object;
    {
        BuildScope scope;
        auto& o = SceneObject::Create("Points");
        object = &o;
        // Neither a label nor a life time is set here, so the component runs on its default of 3
        // s: 180 frames, with the object alive after 179.
        o.AddComponent<PointsFeedback>();
    }
    for (int i = 0; i < 179; ++i)
        Frame();
    EXPECT_TRUE(object);
    Frame();
    EXPECT_FALSE(object);
}
