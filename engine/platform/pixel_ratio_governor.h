// engine/platform/pixel_ratio_governor.h: PixelRatioGovernor, how many device
// pixels a page draws for each of its CSS pixels. It starts at the device's
// full ratio, so a phone's screen is drawn as sharp as it is, and keeps it
// while the frames that draw come at 50 a second or more. Slower frames do
// not tell why they are slow: the pixels (drawing them, or the browser
// putting a canvas that large on the screen even in a frame that draws
// nothing), the game's own work, or a screen that refreshes at 30 Hz to
// save the battery. So it tries the next ratio down (2, then 1.5, then 1)
// and judges the trial by what it gains: frames clearly faster keep it (and
// a ratio still too slow tries the next), frames no faster take it back to
// the ratio before, for good, so a phone whose slowness is not the pixels
// is blurred only for the second the trial takes. It never steps back up
// otherwise: every step costs a relayout and a picture of another
// sharpness, and a ratio that went back and forth would cost that over
// and over.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace engine {

class PixelRatioGovernor {
public:
    // Frames after a start, a step or a resize that are not judged: shaders
    // compile and textures upload while the first frames draw.
    static constexpr int kWarmUpFrames = 10;
    // The frames that draw judged at a time.
    static constexpr std::size_t kJudgedFrames = 20;
    // Frames that draw further apart than this (below 50 a second) are slow.
    static constexpr double kSlowMs = 20.0;
    // A trial's frames must come this many times as fast as before it to
    // keep it: a 60 Hz screen turns frames missing every other refresh into
    // frames that do not (2x), frames that miss two into frames that miss
    // one (1.5x); the same frames a little noisier are no gain.
    static constexpr double kFasterBy = 1.25;
    // A longer gap is the page hidden or the browser busy elsewhere: the
    // frames around it tell nothing, and judging starts afresh after it.
    static constexpr double kGapMs = 250.0;

    // The ratio to draw at on a device of `deviceRatio`: the device's, or
    // the lower one the frames asked for; never below 1.
    double Ratio(double deviceRatio) const;

    struct Step {
        double drawingMs; // the median interval after frames that drew, at the ratio left
        double ratio;     // the ratio drawn at from now on
        bool settled;     // a trial gained nothing: back, and no more trials
    };
    // A frame began `intervalMs` after the one before it, and that one drew
    // (or did not: the page kept showing its picture). The step it took,
    // when it took one.
    std::optional<Step> Observe(double intervalMs, bool drew, double deviceRatio);

    // The canvas changed size: the frames so far tell nothing of the next.
    // A trial under way is still judged against the frames before it (a
    // turned phone draws as many pixels).
    void Forget();

private:
    // The judgment of a full window of frames that drew, `drawingMs` apart
    // (the median).
    std::optional<Step> Judge(double drawingMs, double deviceRatio);

    double _cap = 0.0;         // 0: none
    double _trialFrom = 0.0;   // the ratio a trial under way left (0: none)
    double _trialFromMs = 0.0; // the median interval there
    bool _settled = false;
    int _warmUp = kWarmUpFrames;
    std::array<double, kJudgedFrames> _drawing{};
    std::size_t _count = 0;
};

} // namespace engine
