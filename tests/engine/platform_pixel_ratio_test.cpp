// The page's pixel ratio: full wherever the frames hold their rate, a step
// down only where drawing is what makes them slow.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/pixel_ratio_governor.h"

namespace {

using engine::PixelRatioGovernor;

// A run of `frames` frames on a device of `device` pixels a CSS pixel, in
// which every `every`-th frame draws nothing and the others draw (every 0:
// all draw); a frame after one that drew begins `drawingMs` later, after
// one that did not `quietMs` later. The ratios stepped to, in order.
std::vector<double> Steps(PixelRatioGovernor& governor, double device, double drawingMs,
                          double quietMs, int every, int frames = 2000) {
    std::vector<double> steps;
    bool drew = true;
    for (int i = 0; i < frames; ++i) {
        if (auto step = governor.Observe(drew ? drawingMs : quietMs, drew, device))
            steps.push_back(step->ratio);
        drew = every == 0 || i % every != 0;
    }
    return steps;
}

TEST(PixelRatioGovernor, StepsDownOnlyWhereDrawingMakesTheFramesSlow) {
    struct Case {
        const char* what;
        double device, drawingMs, quietMs;
        int every;
        std::vector<double> steps;
        double ratio;
    } cases[] = {
        {"a 60 Hz phone that holds 60 fps at 3x", 3.0, 16.7, 16.7, 3, {}, 3.0},
        {"a 120 Hz phone that draws at 60 fps", 3.0, 16.7, 8.3, 3, {}, 3.0},
        {"a 30 Hz screen (power saving) slow either way", 3.0, 33.3, 33.3, 3, {}, 3.0},
        {"drawing that misses every other refresh", 3.0, 33.3, 16.7, 3, {2.0, 1.5, 1.0}, 1.0},
        {"a ratio between steps goes to the next", 2.625, 33.3, 16.7, 3, {2.0, 1.5, 1.0}, 1.0},
        {"at 1 there is no lower step", 1.0, 50.0, 16.7, 3, {}, 1.0},
        {"a ratio under 1 draws at 1", 0.75, 16.7, 16.7, 3, {}, 1.0},
        {"none quiet, 30 fps: it may be the screen's rate", 3.0, 33.3, 16.7, 0, {}, 3.0},
        {"none quiet, 8 fps: no screen is that slow", 3.0, 117.0, 16.7, 0, {2.0, 1.5, 1.0}, 1.0},
        {"a page hidden between frames tells nothing", 3.0, 1000.0, 16.7, 3, {}, 3.0},
    };
    for (const Case& c : cases) {
        PixelRatioGovernor governor;
        EXPECT_EQ(Steps(governor, c.device, c.drawingMs, c.quietMs, c.every), c.steps) << c.what;
        EXPECT_EQ(governor.Ratio(c.device), c.ratio) << c.what;
    }
}

TEST(PixelRatioGovernor, AStepTellsWhatItSawAndTheFirstFramesAreNotJudged) {
    PixelRatioGovernor governor;
    std::optional<PixelRatioGovernor::Step> step;
    int frame = 0;
    bool drew = true;
    for (; !step && frame < 1000; ++frame) {
        step = governor.Observe(drew ? 40.0 : 16.0, drew, 3.0);
        drew = frame % 4 != 0;
    }
    ASSERT_TRUE(step);
    EXPECT_EQ(step->drawingMs, 40.0);
    EXPECT_EQ(step->quietMs, 16.0);
    EXPECT_EQ(step->ratio, 2.0);
    // Warm-up, then enough frames of each kind: the drawing ones come three
    // in four.
    EXPECT_GE(frame, PixelRatioGovernor::kWarmUpFrames +
                         static_cast<int>(PixelRatioGovernor::kDrawingFrames));

    // A resize starts the judging afresh: a warm-up's worth of slow frames
    // changes nothing.
    governor.Forget();
    for (int i = 0; i < PixelRatioGovernor::kWarmUpFrames; ++i)
        EXPECT_FALSE(governor.Observe(100.0, i % 2 == 0, 3.0));
    EXPECT_EQ(governor.Ratio(3.0), 2.0);
    // It never steps back up, however fast the frames come after.
    Steps(governor, 3.0, 8.0, 8.0, 3);
    EXPECT_EQ(governor.Ratio(3.0), 2.0);
}

} // namespace
