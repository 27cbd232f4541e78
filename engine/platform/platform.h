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
//
// Attach is the one way a runtime and a backend are wired together, for
// every backend: the runtime's draw step and an end-of-frame hook call the
// backend, and the links the game opens go to it. The backend holds its
// place in the frame (FrameHook) and lets it go when it is detached,
// attached again or destroyed, so a runtime that outlives its backend keeps
// no callback of it; the link opener, which the device keeps, reaches it
// through a handle that lapses at the same moments.
#pragma once

#include <memory>
#include <string>

#include "engine/core/frame_hook.h"
#include "engine/core/math.h"
#include "engine/device/device.h"

namespace engine {

class Runtime;

class Platform {
public:
    Platform() = default;
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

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
    // tab, or nothing in a headless run, which only records it), saying how
    // that went (a page may have to wait for the player's next touch).
    virtual UrlOpening OpenUrl(const std::string& url) = 0;
    // Whether the game asked to end and this backend will end it.
    virtual bool QuitRequested() const = 0;

    // The runtime this backend plays, from Attach until Detach or until the
    // runtime ends; null otherwise.
    Runtime* AttachedRuntime() const { return _endFrame.Held() ? _runtime : nullptr; }
    // Unwires the runtime: the backend's draw step and end-of-frame hook
    // leave its frame, and the links the game opens stop reaching here.
    void Detach();

private:
    friend void Attach(Runtime& runtime, Platform& platform);

    Runtime* _runtime = nullptr;
    FrameHook _draw;
    FrameHook _endFrame;
    // What the device's link opener holds: reset by Detach and by the destructor.
    std::shared_ptr<Platform*> _handle;
};

// Wires `runtime` to `platform` (see above); a platform attached before is
// unwired from its old runtime first.
void Attach(Runtime& runtime, Platform& platform);

// The frame loop of a backend that owns its loop: frames until the game ends.
inline void PlayFrames(Platform& platform) {
    while (platform.RunFrame()) {
    }
}

} // namespace engine
