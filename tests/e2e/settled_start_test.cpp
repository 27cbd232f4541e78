// Settled at once: on a fresh start the first frame drawn is the play screen
// as it stays, with no loading cover and nothing growing, fading or sliding
// into place. Only the tutorial's glowing piece keeps moving, so its place
// is left out of the comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/render/png.h"
#include "engine/testing/headless_screen.h"
#include "tests/e2e/game_session.h"

namespace {

struct SettledStart : e2e::GameSession {
    // Every frame the game draws is rendered as the screen shows it.
    std::optional<engine::PngImage> firstDrawn;
    std::string firstDrawnScene;
    bool coverEverUp = false;
    engine::FrameHook drawing;

    void WatchDrawnFrames() {
        drawing = rt->SetDrawStep([this] {
            if (Panel(kCover) != "") coverEverUp = true;
            if (firstDrawn) return;
            firstDrawn = engine::HeadlessScreen::Render();
            firstDrawnScene = Scene();
        });
    }

    // The box on the screen (pixels from the top left) the glowing piece
    // moves in: a tile and a half around its centre.
    struct Box {
        int x0, y0, x1, y1;
    };
    std::optional<Box> HintBox() const {
        const auto hinted = Hinted();
        if (!hinted) return std::nullopt;
        const nlohmann::json state = State();
        for (const auto& o : state["objects"]) {
            if (!o.contains("tile") || o["tile"]["x"] != hinted->x || o["tile"]["y"] != hinted->y)
                continue;
            const float cx = o["tile"]["screen"][0].get<float>();
            const float cy = o["tile"]["screen"][1].get<float>();
            const float half = 0.75f * o["tile"]["size"][0].get<float>();
            return Box{static_cast<int>(cx - half), static_cast<int>(cy - half),
                       static_cast<int>(cx + half) + 1, static_cast<int>(cy + half) + 1};
        }
        return std::nullopt;
    }

    // The pixels of `a` and `b` that differ, outside `skip`.
    static int Differing(const engine::PngImage& a, const engine::PngImage& b,
                         std::optional<Box> skip) {
        if (a.width != b.width || a.height != b.height) return a.width * a.height;
        int differing = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                if (skip && x >= skip->x0 && x < skip->x1 && y >= skip->y0 && y < skip->y1)
                    continue;
                const std::size_t i = static_cast<std::size_t>((y * a.width + x) * 4);
                if (!std::equal(a.rgba.begin() + i, a.rgba.begin() + i + 4, b.rgba.begin() + i))
                    ++differing;
            }
        return differing;
    }
};

TEST_F(SettledStart, TheFirstFrameDrawnOnAFreshStartIsTheSettledPlayScreen) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        width = w;
        height = h;
        firstDrawn.reset();
        coverEverUp = false;
        drawing = {};
        ForgetDataFolder(); // a fresh installation each time
        Start();
        WatchDrawnFrames();
        Frames(1);
        ASSERT_FALSE(firstDrawn) << "the start scene's own frame was drawn";
        Frames(1);
        ASSERT_TRUE(firstDrawn);
        EXPECT_EQ(firstDrawnScene, "Main");
        const engine::PngImage first = *firstDrawn;

        Wait(2.f);
        ASSERT_TRUE(Hinted()) << "the tutorial shows the piece to touch";
        EXPECT_EQ(Panel("UI/TutorialPanel"), "Show");
        EXPECT_FALSE(coverEverUp);
        EXPECT_EQ(Differing(first, engine::HeadlessScreen::Render(), HintBox()), 0);
    }
}

} // namespace
