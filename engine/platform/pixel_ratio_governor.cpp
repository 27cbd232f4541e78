/*
 * Lowers the drawing ratio when drawn frames come slowly, and undoes a step that gains too little.
 * Observe filters the intervals and gathers a window of them, and Judge turns the window's median
 * into a step, a return or nothing. Both change _cap, from which Ratio works out the ratio to draw
 * at.
 */
#include "engine/platform/pixel_ratio_governor.h"

#include <algorithm>

namespace engine {

namespace {

// The next ratio down from `ratio`, or `ratio` itself at the bottom.
double StepBelow(double ratio) {
    // The comparison is strict, so 3 gives 2, 2 gives 1.5, and 1 comes back unchanged, which Judge
    // reads as no step left.
    for (double step : {2.0, 1.5, 1.0})
        if (ratio > step) return step;
    return ratio;
}

} // namespace

double PixelRatioGovernor::Ratio(double deviceRatio) const {
    const double ratio = _cap > 0.0 ? std::min(deviceRatio, _cap) : deviceRatio;
    return std::max(ratio, 1.0);
}

std::optional<PixelRatioGovernor::Step> PixelRatioGovernor::Observe(double intervalMs, bool drew,
                                                                    double deviceRatio) {
    // Written as a negation so that a NaN interval is dropped along with zero and negative ones.
    if (_settled || !(intervalMs > 0.0)) return std::nullopt;
    if (intervalMs > kGapMs) {
        Forget();
        return std::nullopt;
    }
    if (_warmUp > 0) {
        --_warmUp;
        return std::nullopt;
    }
    // A frame that drew nothing costs the page nothing of the game's
    // drawing; only the frames the player sees move are judged.
    if (!drew) return std::nullopt;
    _drawing[_count++] = intervalMs;
    if (_count < kJudgedFrames) return std::nullopt;
    _count = 0;
    std::array<double, kJudgedFrames> sorted = _drawing;
    std::sort(sorted.begin(), sorted.end());
    // The window holds an even 20 frames, so the median is the mean of the 10th and 11th; a few
    // long frames barely move it.
    const double median = (sorted[kJudgedFrames / 2 - 1] + sorted[kJudgedFrames / 2]) / 2.0;
    return Judge(median, deviceRatio);
}

std::optional<PixelRatioGovernor::Step> PixelRatioGovernor::Judge(double drawingMs,
                                                                  double deviceRatio) {
    if (_trialFrom > 0.0) {
        const double from = _trialFrom;
        _trialFrom = 0.0;
        // After 33 ms, a trial at 30 ms fails (37.5 > 33) and the old ratio returns for good. One
        // at 25 ms passes (31.25) and falls through to the checks below, where 25 ms is still slow
        // and may start the next trial.
        if (drawingMs * kFasterBy > _trialFromMs) {
            _cap = from;
            _settled = true;
            Forget();
            return Step{drawingMs, Ratio(deviceRatio), true};
        }
    }
    const double now = Ratio(deviceRatio);
    const double next = StepBelow(now);
    if (drawingMs <= kSlowMs || next >= now) return std::nullopt;
    _trialFrom = now;
    _trialFromMs = drawingMs;
    _cap = next;
    Forget();
    return Step{drawingMs, next, false};
}

void PixelRatioGovernor::Forget() {
    _warmUp = kWarmUpFrames;
    _count = 0;
}

} // namespace engine
