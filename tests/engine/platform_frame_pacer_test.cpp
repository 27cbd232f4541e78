// Which of a screen's refreshes run a game frame that asks for a frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/frame_pacer.h"

using engine::FramePacer;

namespace {

// The times of the refreshes that ran a game frame, over `seconds` of a
// screen refreshing at `hz`; every refresh `wobbleMs` early or late in turn.
std::vector<double> FramesRun(double hz, int fps, double seconds, double wobbleMs = 0.0) {
    FramePacer pacer;
    std::vector<double> ran;
    const int refreshes = static_cast<int>(hz * seconds);
    for (int i = 0; i < refreshes; ++i) {
        const double now = i * 1000.0 / hz + (i % 2 ? wobbleMs : -wobbleMs);
        if (pacer.Due(now, fps)) ran.push_back(now);
    }
    return ran;
}

std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

} // namespace

TEST(FramePacer, AGameAskingForSixtyGetsSixtyOnEveryScreenFastEnough) {
    struct Case {
        double hz;
        double wobbleMs;
        double frames; // a second
    };
    // 90 Hz takes two refreshes of three (a minimum gap took one of two:
    // 45 a second); a 30 Hz screen (a phone saving its battery) gives all
    // it has.
    for (const Case c : {Case{60, 0, 60}, Case{60, 0.7, 60}, Case{90, 0, 60}, Case{90, 0.7, 60},
                         Case{120, 0, 60}, Case{120, 0.7, 60}, Case{144, 0, 60}, Case{100, 0, 60},
                         Case{75, 0, 60}, Case{30, 0, 30}, Case{50, 0.7, 50}}) {
        const std::vector<double> ran = FramesRun(c.hz, 60, 10.0, c.wobbleMs);
        EXPECT_NEAR(ran.size() / 10.0, c.frames, 0.5) << c.hz << " Hz, wobble " << c.wobbleMs;
        // No frame later than one refresh after it is due, and never two
        // frames closer than a refresh.
        const double refresh = 1000.0 / c.hz;
        for (double gap : Gaps(ran)) {
            EXPECT_LE(gap, 1000.0 / 60 + refresh + 2 * c.wobbleMs + 1e-9) << c.hz << " Hz";
            EXPECT_GE(gap, refresh - 2 * c.wobbleMs - 1e-9) << c.hz << " Hz";
        }
    }
}

TEST(FramePacer, ScreensThatDivideEvenlyGetEvenFrames) {
    for (const double hz : {60.0, 120.0, 240.0}) {
        const std::vector<double> gaps = Gaps(FramesRun(hz, 60, 2.0, 0.5));
        const auto [shortest, longest] = std::minmax_element(gaps.begin(), gaps.end());
        EXPECT_NEAR(*shortest, 1000.0 / 60, 1.01) << hz << " Hz";
        EXPECT_NEAR(*longest, 1000.0 / 60, 1.01) << hz << " Hz";
    }
}

TEST(FramePacer, NoAskedRateRunsEveryRefresh) {
    EXPECT_EQ(FramesRun(120, 0, 1.0).size(), 120u);
    EXPECT_EQ(FramesRun(120, -1, 1.0).size(), 120u);
}

TEST(FramePacer, AStallIsNotCaughtUpWithABurst) {
    // A 120 Hz screen whose page was busy for half a second: after it the
    // frames come a period apart again, none sooner.
    FramePacer pacer;
    std::vector<double> ran;
    for (int i = 0; i < 240; ++i) {
        const double now = i * 1000.0 / 120;
        if (now > 500.0 && now < 1000.0) continue;
        if (pacer.Due(now, 60)) ran.push_back(now);
    }
    const std::vector<double> gaps = Gaps(ran);
    const auto shortGaps =
        std::count_if(gaps.begin(), gaps.end(), [](double gap) { return gap < 1000.0 / 60 - 2.0; });
    EXPECT_EQ(shortGaps, 0);
    EXPECT_NEAR(ran.size(), 90, 2) << "two seconds at 60, less the half second stalled";
}
