// engine/platform/pixel_ratio_governor.h: PixelRatioGovernor, how many device
// pixels a page draws for each of its CSS pixels. It starts at the device's
// full ratio, so a phone's screen is drawn as sharp as it is, and steps down
// (to 2, then 1.5, then 1) only when the frames that draw come clearly
// slower than the frames that draw nothing and slower than 50 a second: then
// filling the pixels, not the screen's refresh rate or the game's own work,
// is what keeps the frame rate down. Frames slower than 25 a second step it
// down even with no quiet frame to compare (pieces flipping without a
// pause): no screen refreshes that slowly. A phone that holds its frame rate
// at full ratio is never capped. It never steps back up within a run: every
// step costs a relayout and a picture of another sharpness, and a ratio that
// went back and forth would cost that over and over.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace engine {

class PixelRatioGovernor {
public:
    // Frames after a start or a resize that are not judged: shaders compile
    // and textures upload while the first frames draw.
    static constexpr int kWarmUpFrames = 10;
    // The frames judged at a time, of each kind.
    static constexpr std::size_t kDrawingFrames = 20;
    static constexpr std::size_t kQuietFrames = 10;
    // A frame that draws is too slow above this (below 50 frames a second),
    // when it is this many times as long as one that does not; and above
    // kHopelessMs (below 25 a second) in any case.
    static constexpr double kSlowMs = 20.0;
    static constexpr double kSlowerBy = 1.4;
    static constexpr double kHopelessMs = 40.0;
    // A longer gap is the page hidden or the browser busy elsewhere.
    static constexpr double kGapMs = 250.0;

    // The ratio to draw at on a device of `deviceRatio`: the device's, or
    // the cap the frames asked for when that is lower; never below 1.
    double Ratio(double deviceRatio) const;

    struct Step {
        double drawingMs; // the median interval after frames that drew
        double quietMs;   // the same after frames that did not (0: none seen)
        double ratio;     // the ratio drawn at from now on
    };
    // A frame began `intervalMs` after the one before it, and that one drew
    // (or did not). The step down it took, when it took one.
    std::optional<Step> Observe(double intervalMs, bool drew, double deviceRatio);

    // The canvas changed size: the frames so far tell nothing of the next.
    void Forget();

private:
    // The last `limit` intervals of one kind (at most kDrawingFrames).
    struct Window {
        std::array<double, kDrawingFrames> values{};
        std::size_t limit = 0;
        std::size_t count = 0;
        std::size_t next = 0;
        void Add(double value);
        double Median() const;
    };

    double _cap = 0.0; // 0: none
    int _warmUp = kWarmUpFrames;
    Window _drawing{.limit = kDrawingFrames};
    Window _quiet{.limit = kQuietFrames};
};

} // namespace engine
