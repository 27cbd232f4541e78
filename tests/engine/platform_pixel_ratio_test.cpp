// The page's pixel ratio: full wherever the frames hold their rate, and a
// step down kept only where it made the frames faster.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/platform/pixel_ratio_governor.h"

namespace {

using engine::PixelRatioGovernor;

// A device of `device` pixels a CSS pixel whose frames that draw come
// `drawingMs.at(ratio)` apart at each ratio it draws at (a little jitter
// on top), and every `quietEvery`-th frame draws nothing and comes
// `quietMs` after the one before (quietEvery 1: none draws).
struct Device {
    double device;
    std::map<double, double> drawingMs;
    double quietMs = 16.7;
    int quietEvery = 4;
};

// The ratios stepped to in `frames` frames, in order ("2 1.5 2*": a star
// where a trial gained nothing and it went back for good).
std::string Steps(PixelRatioGovernor& governor, const Device& d, int frames = 3000) {
    static constexpr double kJitter[] = {0.0, 0.6, -0.4, 0.3, -0.5};
    std::ostringstream steps;
    bool drew = true;
    for (int i = 0; i < frames; ++i) {
        const double ms = drew ? d.drawingMs.at(governor.Ratio(d.device)) : d.quietMs;
        if (auto step = governor.Observe(ms + kJitter[i % 5], drew, d.device))
            steps << (steps.tellp() > 0 ? " " : "") << step->ratio << (step->settled ? "*" : "");
        drew = (i + 1) % d.quietEvery != 0;
    }
    return steps.str();
}

TEST(PixelRatioGovernor, KeepsTheSharpestRatioThatHoldsTheFrameRate) {
    const std::map<double, double> every30Hz = {{3, 33.3}, {2, 33.3}, {1.5, 33.3}, {1, 33.3}};
    struct Case {
        const char* what;
        Device device;
        std::string steps;
        double ratio;
    } cases[] = {
        {"a 60 Hz phone that holds 60 fps at 3x", {3, {{3, 16.7}}}, "", 3},
        {"a 120 Hz phone the game paces at 60 fps", {3, {{3, 16.7}}, 8.3}, "", 3},
        {"a 120 Hz phone at 80 fps", {3, {{3, 12.5}}, 8.3}, "", 3},
        {"just above 50 fps is enough", {3, {{3, 19.5}}}, "", 3},
        {"a canvas this large is slow to show even when quiet",
         {3, {{3, 33.3}, {2, 16.7}}, 33.3},
         "2",
         2},
        {"drawing is slow down to 1x",
         {3, {{3, 50}, {2, 33.3}, {1.5, 25}, {1, 16.7}}},
         "2 1.5 1",
         1},
        {"gains, then stops gaining: back to the last that gained",
         {3, {{3, 50}, {2, 33.3}, {1.5, 33.3}}},
         "2 1.5 2*",
         2},
        {"a screen at 30 Hz to save the battery", {3, every30Hz, 33.3}, "2 3*", 3},
        {"the game's own work is slow, not the pixels", {3, {{3, 45}, {2, 45}}}, "2 3*", 3},
        {"a little faster is no gain", {3, {{3, 33.3}, {2, 30}}}, "2 3*", 3},
        {"a device ratio between steps goes to the next",
         {2.625, {{2.625, 33.3}, {2, 16.7}}},
         "2",
         2},
        {"and back to the device's when that gains nothing",
         {2.625, {{2.625, 33.3}, {2, 33.3}}},
         "2 2.625*",
         2.625},
        {"at 1 there is no lower ratio", {1, {{1, 50}}}, "", 1},
        {"a ratio under 1 draws at 1", {0.75, {{1, 50}}}, "", 1},
        {"a page hidden between every two frames", {3, {{3, 1000}}, 1000}, "", 3},
        {"frames that draw nothing are not judged", {3, {{3, 16.7}}, 100, 1}, "", 3},
    };
    for (const Case& c : cases) {
        PixelRatioGovernor governor;
        EXPECT_EQ(Steps(governor, c.device), c.steps) << c.what;
        EXPECT_EQ(governor.Ratio(c.device.device), c.ratio) << c.what;
    }
}

// Observes `count` frames that drew, `ms` apart, at a device of 3; the
// last step taken.
std::optional<PixelRatioGovernor::Step> Frames(PixelRatioGovernor& governor, int count, double ms) {
    std::optional<PixelRatioGovernor::Step> last;
    for (int i = 0; i < count; ++i)
        if (auto step = governor.Observe(ms, true, 3.0)) last = step;
    return last;
}

TEST(PixelRatioGovernor, ATrialIsJudgedOnWholeWindowsOfFramesAfterAWarmUp) {
    constexpr int warmUp = PixelRatioGovernor::kWarmUpFrames;
    constexpr int judged = static_cast<int>(PixelRatioGovernor::kJudgedFrames);
    PixelRatioGovernor governor;
    // The first frames are not judged, and neither is a window not yet full.
    EXPECT_FALSE(Frames(governor, warmUp + judged - 1, 40.0));
    auto step = Frames(governor, 1, 40.0);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->drawingMs, 40.0);
    EXPECT_EQ(step->ratio, 2.0);
    EXPECT_FALSE(step->settled);

    // A turn of the phone starts the frames afresh but not the trial: the
    // frames after it are judged against the 40 ms before.
    EXPECT_FALSE(Frames(governor, warmUp + judged / 2, 100.0));
    governor.Forget();
    EXPECT_FALSE(Frames(governor, warmUp + judged - 1, 35.0));
    step = Frames(governor, 1, 35.0);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->drawingMs, 35.0);
    EXPECT_EQ(step->ratio, 3.0);
    EXPECT_TRUE(step->settled);
    // Settled: however slow the frames come after, nothing changes.
    EXPECT_FALSE(Frames(governor, 1000, 100.0));
    EXPECT_EQ(governor.Ratio(3.0), 3.0);
}

TEST(PixelRatioGovernor, AGapStartsTheJudgingAfresh) {
    constexpr int warmUp = PixelRatioGovernor::kWarmUpFrames;
    constexpr int judged = static_cast<int>(PixelRatioGovernor::kJudgedFrames);
    PixelRatioGovernor governor;
    EXPECT_FALSE(Frames(governor, warmUp + judged - 1, 40.0));
    EXPECT_FALSE(governor.Observe(PixelRatioGovernor::kGapMs + 1.0, true, 3.0));
    // The frames before the gap count for nothing, and the first after it
    // warm up again.
    EXPECT_FALSE(Frames(governor, warmUp + judged - 1, 40.0));
    EXPECT_TRUE(Frames(governor, 1, 40.0));
    EXPECT_EQ(governor.Ratio(3.0), 2.0);
}

} // namespace
