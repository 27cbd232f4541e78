// The headless screen played through the backend contract, as a frame loop
// that knows only Platform would play it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/device/screen_capture.h"
#include "engine/platform/platform.h"
#include "engine/render/png.h"
#include "engine/testing/headless_screen.h"
#include "tests/engine/render_scene.h"

using namespace engine;

namespace {

void BuildBoard(const render_scene::Art& art) {
    render_scene::MakeCamera(4.5f);
    render_scene::MakeBoard(art, 2, [](int, int, int) { return Quaternion::Identity(); });
}

struct HeadlessContract : ::testing::Test {
    Runtime rt;
    render_scene::Art art;

    HeadlessContract() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Screen::SetSize(270, 480);
        Device::Reset(); // a quit asked for by the test before is not this one's
    }
    // Nor is this one's quit, or its small screen, the next test's: the tests
    // after it in one run of the binary would stop at their first frame.
    ~HeadlessContract() override {
        Device::Reset();
        Screen::SetSize(screenBefore.x, screenBefore.y);
    }

    Vector2Int screenBefore{Screen::width(), Screen::height()};
};

TEST_F(HeadlessContract, FramesAreFixedUndrawnAndEndWhenTheGameQuits) {
    BuildBoard(art);
    HeadlessPlatform headless(1.f / 30.f);
    Attach(rt, headless);
    Platform& platform = headless;
    EXPECT_EQ(platform.ScreenSize(), (Vector2Int{270, 480}));
    EXPECT_FALSE(platform.AudioOpen());

    EXPECT_TRUE(platform.RunFrame());
    EXPECT_TRUE(platform.RunFrame());
    EXPECT_EQ(rt.FrameCount(), 2);
    EXPECT_EQ(HeadlessScreen::FramesDrawn(), 0u);

    Device::Quit();
    EXPECT_TRUE(platform.QuitRequested());
    EXPECT_FALSE(platform.RunFrame());
}

TEST_F(HeadlessContract, ACaptureIsServedAtTheEndOfItsFrameAtTheScreenSize) {
    BuildBoard(art);
    HeadlessPlatform headless;
    Attach(rt, headless);
    Platform& platform = headless;
    std::filesystem::path dir = std::filesystem::path(OBVERSE_BINARY_DIR) / "contract-capture";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();

    ScreenCapture::CaptureToPng(path);
    ASSERT_TRUE(platform.RunFrame());
    EXPECT_FALSE(ScreenCapture::Pending());
    EXPECT_EQ(HeadlessScreen::FramesDrawn(), 1u);
    auto shot = ReadPng(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 270);
    EXPECT_EQ(shot->height, 480);
    EXPECT_EQ(*shot, HeadlessScreen::Render());
}

TEST_F(HeadlessContract, ALinkTheGameOpensIsRecordedNotLaunched) {
    HeadlessPlatform headless;
    Attach(rt, headless);
    Device::OpenUrl("https://example.org/help");
    static_cast<Platform&>(headless).OpenUrl("https://example.org/other");
    // Only what the game opens goes through the device; the opener set for a
    // headless run launches nothing.
    ASSERT_EQ(Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(Device::OpenedUrls()[0], "https://example.org/help");
}

} // namespace
