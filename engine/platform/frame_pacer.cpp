#include "engine/platform/frame_pacer.h"

namespace engine {

bool FramePacer::Due(double nowMs, int framesPerSecond) {
    if (framesPerSecond <= 0) {
        _dueMs = -1.0;
        return true;
    }
    if (_dueMs >= 0.0 && nowMs < _dueMs - kSlackMs) return false;
    const double period = 1000.0 / framesPerSecond;
    if (_dueMs < 0.0) {
        _dueMs = nowMs + period;
        return true;
    }
    // The schedule moves on by one period: a refresh that came late by part
    // of one still keeps to it (on a 90 Hz screen every other frame does).
    // One later than a whole period (a slow screen, a busy browser, the page
    // back from the background) starts it afresh, so the frames after it
    // never come in a burst to catch up.
    _dueMs = nowMs - _dueMs > period ? nowMs + period : _dueMs + period;
    return true;
}

} // namespace engine
