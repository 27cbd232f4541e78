// engine/testing/headless_screen.h: HeadlessScreen, the screen of a headless
// run. Nobody looks at a headless frame, so none is rasterised unless a
// picture is asked for: a ScreenCapture request (served at the end of its
// frame, like the window's) or the runner's command
//   screenshot FILE   writes the scene as it stands now to FILE as a PNG at
//                     the screen size; no frame is played
// A capture asked for after the frame's draw step (by a routine waiting for
// the end of the frame) is drawn at the very end of that frame, after its
// destroyed objects have gone.
// A headless run opens no link outside the game: once the headless platform
// is attached, a URL the game opens is recorded and logged, never launched.
#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/platform.h"
#include "engine/render/png.h"

namespace engine {

class HeadlessScreen {
public:
    // The scene drawn now, at the screen size.
    static PngImage Render();
    // Render, written to `path`; false (with an error log line) on failure.
    static bool SavePng(const std::string& path);

    // Frames rasterised since the last reset (tests check that idle frames
    // cost nothing).
    static std::size_t FramesDrawn();
};

// The headless screen as a backend: frames of a fixed length, no sound, the
// runner's script (or a test) queueing the input, and links only recorded.
// Making one adds the runner's screenshot command.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(float frameSeconds = 1.f / 60.f);

    Vector2Int ScreenSize() const override;
    void PollInput() override {}
    // Rasterises only when a capture is pending.
    void DrawFrame() override;
    void EndFrame() override;
    // One frame of the fixed length; false once the game asked to quit, and
    // when no runtime is attached.
    bool RunFrame() override;
    bool AudioOpen() const override { return false; }
    UrlOpening OpenUrl(const std::string& url) override;
    bool QuitRequested() const override;

private:
    float _frameSeconds;
};

} // namespace engine
