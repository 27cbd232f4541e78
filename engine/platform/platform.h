// engine/platform/platform.h: Platform, what a backend owes the runtime. The
// desktop window, the phone page and the headless screen each implement it,
// so the game's frame is played the same way whatever shows it:
//   PollInput   the input that came since the last frame, queued into Input
//               (before the runtime's input step)
//   DrawFrame   the runtime's draw step: the scene drawn at ScreenSize; a
//               frame that looks like the one shown may draw nothing
//   EndFrame    the end of the frame: the ScreenCapture requests served with
//               the frame's picture, then the picture presented
//   RunFrame    one whole frame, paced to the game's rate (Device's target
//               frame rate) with the real time between frames
// and the services the game reaches through Device and Audio: whether sound
// plays, opening a link, and whether the game is to end.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;

    // The size in pixels the game draws at (what Screen says).
    virtual Vector2Int ScreenSize() const = 0;
    virtual void PollInput() = 0;
    virtual void DrawFrame() = 0;
    virtual void EndFrame() = 0;
    // False once the game is to end (the window closed, the game quit, the
    // frames asked for ran); a backend whose host paces frames (the browser)
    // plays one when called and keeps returning true.
    virtual bool RunFrame() = 0;

    virtual bool AudioOpen() const = 0;
    // Hands `url` to whatever opens links here (the machine's browser, a new
    // tab, or nothing in a headless run, which only records it).
    virtual void OpenUrl(const std::string& url) = 0;
    // Whether the game asked to end and this backend will end it.
    virtual bool QuitRequested() const = 0;
};

// The frame loop of a backend that owns its loop: frames until the game ends.
inline void PlayFrames(Platform& platform) {
    while (platform.RunFrame()) {
    }
}

} // namespace engine
