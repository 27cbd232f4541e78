// engine/platform/frame_pacer.h: FramePacer, which of a browser's animation
// frames run a game frame when the game asks for fewer frames a second than
// the screen refreshes. A phone's screen may refresh at 90, 120 or 144 Hz;
// a game asking for 60 should get 60 there, evenly where the refresh rate
// allows it and on average where it does not. Frames keep to a schedule of
// due times one period apart rather than to a minimum gap since the last
// frame: a minimum gap on a 90 Hz screen takes every second refresh only
// (45 frames a second), while the schedule takes two refreshes of every
// three (60).
#pragma once

namespace engine {

class FramePacer {
public:
    // How early a refresh may come and still count as on time: a 60 Hz
    // screen's refreshes wobble by a fraction of a millisecond around their
    // 16.7 ms, and missing one by that would halve the frame rate.
    static constexpr double kSlackMs = 2.0;

    // Whether the refresh at `nowMs` runs a game frame for a game asking for
    // `framesPerSecond` (0 or less: every refresh does). A refresh that runs
    // one sets the next due time.
    bool Due(double nowMs, int framesPerSecond);

private:
    double _dueMs = -1.0; // none yet: the first refresh is due
};

} // namespace engine
