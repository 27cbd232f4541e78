#include "engine/platform/pixel_ratio_governor.h"

#include <algorithm>

namespace engine {

namespace {

// The next ratio down from `ratio`, or `ratio` itself at the bottom.
double StepBelow(double ratio) {
    for (double step : {2.0, 1.5, 1.0})
        if (ratio > step) return step;
    return ratio;
}

} // namespace

void PixelRatioGovernor::Window::Add(double value) {
    values[next] = value;
    next = (next + 1) % limit;
    if (count < limit) ++count;
}

double PixelRatioGovernor::Window::Median() const {
    // A handful of values: an insertion sort of a copy is all it takes.
    std::array<double, kDrawingFrames> sorted{};
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t j = i;
        for (; j > 0 && sorted[j - 1] > values[i]; --j)
            sorted[j] = sorted[j - 1];
        sorted[j] = values[i];
    }
    return count % 2 ? sorted[count / 2] : (sorted[count / 2 - 1] + sorted[count / 2]) / 2.0;
}

double PixelRatioGovernor::Ratio(double deviceRatio) const {
    const double ratio = _cap > 0.0 ? std::min(deviceRatio, _cap) : deviceRatio;
    return std::max(ratio, 1.0);
}

std::optional<PixelRatioGovernor::Step> PixelRatioGovernor::Observe(double intervalMs, bool drew,
                                                                    double deviceRatio) {
    if (_warmUp > 0) {
        --_warmUp;
        return std::nullopt;
    }
    if (!(intervalMs > 0.0) || intervalMs > kGapMs) return std::nullopt;
    (drew ? _drawing : _quiet).Add(intervalMs);
    if (_drawing.count < kDrawingFrames) return std::nullopt;

    const double drawing = _drawing.Median();
    const bool compared = _quiet.count >= kQuietFrames;
    const double quiet = compared ? _quiet.Median() : 0.0;
    const bool slow =
        compared ? drawing > kSlowMs && drawing > kSlowerBy * quiet : drawing > kHopelessMs;
    if (!slow) return std::nullopt;
    const double now = Ratio(deviceRatio);
    const double next = StepBelow(now);
    if (next >= now) return std::nullopt;
    _cap = next;
    Forget();
    return Step{drawing, quiet, next};
}

void PixelRatioGovernor::Forget() {
    _warmUp = kWarmUpFrames;
    _drawing.count = _drawing.next = 0;
    _quiet.count = _quiet.next = 0;
}

} // namespace engine
