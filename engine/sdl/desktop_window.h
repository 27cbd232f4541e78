// engine/sdl/desktop_window.h: DesktopWindow, the game on the desktop: an SDL
// window (portrait, resizable, high-DPI aware), its renderer drawing the draw
// list (accelerated with vsync; SDL's software renderer on a machine without
// a GPU or when no accelerated renderer opens), the mouse,
// touch, keys and typed text fed into Input, sound through SDL audio, and
// screen captures. It plays the runtime's frames at the display's rate (60 a
// second, or the game's target rate) with the real time between them.
//
// In a frame SDL's events are queued before the runtime's frame, so its input
// step takes them; the draw step draws the list; the end of the frame writes
// the captures asked for and then presents.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/platform.h"
#include "engine/render/texture.h"

struct SDL_Window;

namespace engine {

struct DesktopOptions {
    std::string title = "Obverse";
    int width = 540; // the window's size in points; a high-DPI screen has more pixels
    int height = 960;
    bool vsync = true;
    // Ends after that many frames (smoke runs and measurements); -1: until closed.
    long long maxFrames = -1;
    // The window's icon (the task bar's and the window manager's); none: SDL's.
    std::shared_ptr<const Texture> icon;
};

class DesktopWindow : public Platform {
public:
    DesktopWindow();
    ~DesktopWindow() override;

    // Opens the window and sound and sets Screen to the drawable size. False,
    // with an error log line, when no window can be opened. The window plays
    // the runtime it is attached to (Attach, StartServices).
    bool Open(const DesktopOptions& options = {});
    // One frame: events, then the runtime's frame. False once the game is to
    // end: the window was closed, the game asked to quit, or maxFrames ran,
    // and when no runtime is attached.
    bool RunFrame() override;
    // Frames until then.
    void Run();
    // Closes sound, renderer and window and detaches the runtime, whose
    // hooks then do nothing.
    void Close();

    bool isOpen() const;
    // The renderer SDL picked ("opengl", "software"...).
    std::string rendererName() const;
    bool soundOpen() const;
    long long framesPresented() const;
    // Milliseconds from the start of Open to the first frame on screen.
    double firstFrameMilliseconds() const;
    SDL_Window* nativeWindow() const;

    // The backend contract. RunFrame polls the input and paces.
    Vector2Int ScreenSize() const override;
    void PollInput() override;
    void DrawFrame() override;
    void EndFrame() override;
    bool AudioOpen() const override { return soundOpen(); }
    // The machine's browser, through xdg-open.
    UrlOpening OpenUrl(const std::string& url) override;
    bool QuitRequested() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
