// Whole frames through the headless software renderer, compared byte for byte
// with the pictures in tests/golden/ (see golden_image.h for updating them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/compose/draw_list_builder.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/screen_capture.h"
#include "engine/platform/platform.h"
#include "engine/render/png.h"
#include "engine/script/script_runner.h"
#include "engine/testing/headless_screen.h"
#include "engine/testing/software_backend.h"
#include "tests/engine/golden_image.h"
#include "tests/engine/render_scene.h"

using namespace engine;
using namespace render_scene;

namespace {

using golden::ExpectGolden;

// Fixture for scenes that are built by hand and drawn in memory. `rt` is declared before `art`, so
// the runtime exists while the textures and sprites are made and is destroyed after them.
struct Golden : ::testing::Test {
    Runtime rt;
    Art art;

    Golden() {
        // The last argument, 0, keeps a value that is already in the environment, so a run can
        // still choose its own drivers.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The pictures are compared byte for byte, so the size has to be fixed before a scene is
        // drawn; the capture test below expects the same 360 x 640.
        Screen::SetSize(360, 640);
    }
    // Draws the scene as it stands, without playing a frame: the builder turns the live objects
    // into a list, and a new backend rasterises it. Calling it twice therefore leaves the clock
    // and the scene alone.
    PngImage Render() {
        DrawListBuilder builder;
        DrawList list;
        builder.Build(list);
        // The backend takes its size from the list, so Build has to run first.
        SoftwareBackend backend(list.width, list.height);
        return backend.Render(list);
    }
};

// A three-cycle board: pieces at rest on either side, and pieces caught
// mid-flip about the axes of a touch, some past the half-way point.
void BuildBoard(const Art& art) {
    MakeCamera(4.5f);
    // Three cycles give 1 + 6 + 12 = 19 pieces. With the index taken modulo 5, the first four
    // poses appear four times each and the default one three times.
    MakeBoard(art, 3, [](int index, int q, int r) {
        (void)q;
        (void)r;
        switch (index % 5) {
        case 0:
            return Quaternion::Identity();
        case 1:
            // The back disc is itself turned by 180 degrees in MakePiece, so half a turn of the
            // piece brings it round to face the camera.
            return Quaternion::AngleAxis(180.f, Vector3::Up());
        case 2:
            return Quaternion::AngleAxis(55.f, {1.f, 0.f, 0.f});
        case 3:
            // 130 degrees is past the edge-on position at 90, so this piece shows a squashed back,
            // while the 55 and 35 degree poses still show the front.
            return Quaternion::AngleAxis(130.f, {0.5f, 0.866f, 0.f});
        default:
            return Quaternion::AngleAxis(35.f, {0.5f, -0.866f, 0.f});
        }
    });
}

void BuildButtons(const Art& art) {
    MakeCamera(5.f, Color::Hex(0x121735));
    SceneObject& canvas = MakeCanvas();
    AddLabel(canvas, "Buttons", 90.f, Color::White(), {0.5f, 1.f}, {0.f, -60.f}, {900.f, 140.f});
    const Color accent = Color::Hex(0xFFC043);
    MakeButton(art, canvas, "Next", {0.5f, 1.f}, {0.f, -320.f}, {600.f, 170.f}, accent);
    // The pressed and locked looks are set directly on the button, so no input has to be played to
    // reach them.
    MakeButton(art, canvas, "Held", {0.5f, 1.f}, {0.f, -540.f}, {600.f, 170.f}, accent)
        .SetPressed(true);
    MakeButton(art, canvas, "Locked", {0.5f, 1.f}, {0.f, -760.f}, {600.f, 170.f}, accent)
        .SetInteractable(false);
    // A countdown bar and a ring, filled part way.
    auto& bar = SceneObject::Create("Bar", &canvas);
    Place(bar, {0.5f, 0.f}, {0.f, 700.f}, {800.f, 60.f});
    auto& fill = bar.AddComponent<Image>();
    fill.SetType(Image::Type::Filled);
    fill.SetFillAmount(0.65f);
    fill.SetColor(Color::Hex(0x6FD08C));
    auto& ring = SceneObject::Create("Ring", &canvas);
    Place(ring, {0.5f, 0.f}, {0.f, 350.f}, {360.f, 360.f});
    auto& radial = ring.AddComponent<Image>();
    radial.SetSprite(art.front);
    radial.SetType(Image::Type::Filled);
    radial.SetFillMethod(Image::FillMethod::Radial360);
    radial.SetFillAmount(0.7f);
}

void BuildLabels() {
    MakeCamera(5.f, Color::Hex(0x28306A));
    SceneObject& canvas = MakeCanvas();
    AddLabel(canvas, "Level 12", 110.f, Color::White(), {0.5f, 1.f}, {0.f, -120.f}, {1000.f, 160.f})
        .SetBold(true);
    Text& wrapped =
        AddLabel(canvas,
                 "Touch a piece to flip it and its neighbours. Make every piece "
                 "show the same side.",
                 64.f, Color::Hex(0xB8C0E8), {0.5f, 0.5f}, {0.f, 200.f}, {900.f, 500.f});
    wrapped.SetAlignment(TextAnchor::UpperLeft);
    AddLabel(canvas, "BEST - 40", 72.f, Color::Hex(0xFFCB45), {0.5f, 0.f}, {0.f, 300.f},
             {900.f, 120.f})
        .SetAlignment(TextAnchor::MiddleRight);
    AddLabel(canvas, "Next(3)", 72.f, Color::White(), {0.5f, 0.f}, {0.f, 150.f}, {900.f, 120.f})
        .SetAlignment(TextAnchor::LowerLeft);
}

} // namespace

TEST_F(Golden, BoardWithPiecesOnBothSidesAndMidFlip) {
    BuildBoard(art);
    ExpectGolden("board", Render());
}

TEST_F(Golden, ButtonsInTheirStatesAndFills) {
    BuildButtons(art);
    ExpectGolden("buttons", Render());
}

TEST_F(Golden, LabelsAlignedAndWrapped) {
    BuildLabels();
    ExpectGolden("labels", Render());
}

TEST_F(Golden, TheSameFrameTwiceIsTheSamePicture) {
    BuildBoard(art);
    // Nothing touches the scene between the two renders, so a difference could only come from
    // state left over in building or drawing.
    PngImage first = Render();
    PngImage second = Render();
    EXPECT_EQ(first, second);
}

// ---- the headless screen ------------------------------------------------------------

TEST_F(Golden, HeadlessFramesAreDrawnOnlyForACapture) {
    BuildBoard(art);
    HeadlessPlatform headless;
    Attach(rt, headless);
    for (int i = 0; i < 5; ++i)
        headless.RunFrame();
    // Five frames have been played, yet none was rasterised, because no capture was waiting.
    EXPECT_EQ(HeadlessScreen::FramesDrawn(), 0u);

    std::filesystem::path dir = std::filesystem::path(OBVERSE_BINARY_DIR) / "capture-test";
    // Clears what an earlier run left, so that the picture read back below must have been written
    // by this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();
    // This only files the request; the picture is drawn and written by the frame that follows,
    // after which nothing is pending.
    ScreenCapture::CaptureToPng(path);
    headless.RunFrame();
    EXPECT_EQ(HeadlessScreen::FramesDrawn(), 1u);
    auto shot = ReadPng(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 360);
    EXPECT_EQ(shot->height, 640);
    // The board does not move between frames, so the captured file must equal a direct render of
    // the same scene.
    EXPECT_EQ(*shot, Render());
    EXPECT_FALSE(ScreenCapture::Pending());
}

TEST_F(Golden, TheRunnersScreenshotCommandWritesTheFrameAtTheScreenSize) {
    BuildLabels();
    HeadlessPlatform headless;
    Attach(rt, headless);
    std::filesystem::path dir = std::filesystem::path(OBVERSE_BINARY_DIR) / "screenshot-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "labels.png").string();
    std::ostringstream out;
    ScriptRunner runner(rt, out);
    runner.RunText("frames 2\nscreenshot " + path + "\n");
    // The screenshot command adds no frame to the count: the two come from `frames 2`.
    EXPECT_EQ(rt.FrameCount(), 2);
    auto shot = ReadPng(path);
    ASSERT_TRUE(shot);
    // The scene is the one LabelsAlignedAndWrapped draws, so both tests share a golden picture,
    // and a change to BuildLabels affects both.
    EXPECT_EQ(*shot, *ReadPng(golden::Path("labels")));
    // The folder was emptied above, so `missing` cannot exist, and a screenshot that cannot be
    // written must stop the script with an error.
    EXPECT_THROW(runner.RunText("screenshot " + (dir / "missing" / "x.png").string()), ScriptError);
}
