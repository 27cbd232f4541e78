#include "engine/sdl/desktop_window.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <SDL.h>
#include <fmt/format.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/compose/draw_list_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/device/screen_capture.h"
#include "engine/platform/capture_file.h"
#include "engine/render/frame_change.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer_backend.h"

namespace engine {

namespace {
constexpr double kDefaultRate = 60.0;
// A frame that took longer (the window was dragged, the machine slept)
// counts as this long, so animations do not leap.
constexpr double kLongestFrame = 0.1;

// Whether the machine has a GPU the accelerated renderer could use. Without
// one, SDL's accelerated renderer is a software GL that costs some 70 MB of
// memory for nothing SDL's own software renderer does not do as well, and
// loading it once is enough to keep that memory, so the choice is made first.
bool HasGpu() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// The game's text fields take digits and level codes, never a composed
// character, and X's input method reads the whole compose table of the
// locale as it opens with SDL's video (some 10 ms of a start). Unless the
// player keeps a table of their own, the input method opens on an empty one:
// typing stays as it was, keys with a dead accent compose nothing. Only the
// opening sees it: the programs the game starts (a link's browser) do not.
bool InitVideoWithoutComposeTable() {
#ifdef __linux__
    const char* home = SDL_getenv("HOME");
    std::error_code error;
    const bool own =
        SDL_getenv("XCOMPOSEFILE") ||
        (home && std::filesystem::exists(std::filesystem::path(home) / ".XCompose", error));
    if (!own) setenv("XCOMPOSEFILE", "/dev/null", 1);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!own) unsetenv("XCOMPOSEFILE");
    return started;
#else
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
#endif
}

// The game's large blocks live briefly: a canvas the art is painted on, the
// copy of a texture given up once uploaded, a font atlas page. Held in the
// allocator's pools they would stay resident after they are freed (its
// threshold for handing blocks to the system rises with each one freed, and
// every thread that paints gets a pool of its own), so blocks from 128 KiB
// up always come from and go back to the system, and the threads share one
// pool.
void KeepLargeBlocksOutOfThePools() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
}

double Seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}
} // namespace

struct DesktopWindow::Impl {
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRendererBackend> backend;
    MixerAudio audio;
    DrawListBuilder builder;
    DrawList list;
    FrameChange change;
    std::optional<SDL_Event> woken; // the event that ended an idle wait
    WindowMetrics metrics;
    bool vsync = false;
    bool video = false; // the video subsystem is running
    bool quit = false;
    bool controllers = false; // the game controller subsystem is running
    bool drawn = false;
    long long frames = 0;
    long long presented = 0;
    Uint64 openedAt = 0;
    Uint64 lastFrame = 0;
    double firstFrameMs = -1.0;
    double deadline = 0.0; // when the next frame is due, without vsync

    void UpdateMetrics() {
        SDL_GetWindowSize(window, &metrics.windowWidth, &metrics.windowHeight);
        SDL_GetRendererOutputSize(renderer, &metrics.pixelWidth, &metrics.pixelHeight);
        metrics.windowWidth = std::max(1, metrics.windowWidth);
        metrics.windowHeight = std::max(1, metrics.windowHeight);
        metrics.pixelWidth = std::max(1, metrics.pixelWidth);
        metrics.pixelHeight = std::max(1, metrics.pixelHeight);
        Screen::SetSize(metrics.pixelWidth, metrics.pixelHeight);
    }

    void HandleEvent(const SDL_Event& e) {
        if (e.type == SDL_QUIT) {
            quit = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateMetrics();
            // What the window showed may be gone: the next frame is drawn.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                change.Forget();
        } else {
            QueueSdlInput(e, metrics);
        }
    }

    void PumpEvents() {
        if (woken) HandleEvent(*woken);
        woken.reset();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            HandleEvent(e);
    }

    // Waits up to `ms` for an event; the event that ends the wait is the
    // first of the next frame.
    void WaitForEvent(Uint32 ms) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) woken = e;
    }

    // A frame that looks like the one on screen is neither drawn nor
    // presented: an idle window costs no drawing.
    void Draw() {
        if (!backend) return;
        builder.Build(list, metrics.pixelWidth, metrics.pixelHeight);
        if (!change.Changed(list)) return;
        backend->Draw(list);
        drawn = true;
    }

    void EndOfFrame() {
        if (!backend) return;
        // A capture reads the drawn frame, so an idle frame asked for one is drawn.
        if (ScreenCapture::Pending() && !drawn) {
            backend->Draw(list);
            drawn = true;
        }
        if (!drawn) return;
        if (ScreenCapture::Pending()) {
            auto image = backend->ReadPixels();
            for (const CaptureRequest& request : ScreenCapture::TakePending())
                if (image) SaveCapture(request, image->width, image->height, image->rgba);
        }
        backend->Present();
        drawn = false;
        if (++presented == 1) {
            firstFrameMs = Seconds(SDL_GetPerformanceCounter() - openedAt) * 1000.0;
            Log::Debug(fmt::format("First frame on screen {:.1f} ms after the window began opening",
                                   firstFrameMs));
        }
    }

    void Close() {
        // The system clipboard goes with the video subsystem.
        if (window) Device::SetClipboard({}, {});
        audio.Close();
        backend.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
        if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        controllers = false;
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        video = false;
    }
};

DesktopWindow::DesktopWindow() : _impl(std::make_unique<Impl>()) {}

DesktopWindow::~DesktopWindow() {
    Close();
}

bool DesktopWindow::Open(const DesktopOptions& options) {
    Impl& im = *_impl;
    if (im.window) return true;
    im.openedAt = SDL_GetPerformanceCounter();
    im.options = options;
    KeepLargeBlocksOutOfThePools();
    // The user's SDL_RENDER_DRIVER wins over the guess.
    const bool software = !SDL_getenv("SDL_RENDER_DRIVER") && !HasGpu();
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!InitVideoWithoutComposeTable()) {
        Log::Error(fmt::format("Could not start the video: {}", SDL_GetError()));
        return false;
    }
    im.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!im.window) {
        Log::Error(fmt::format("Could not open the window: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if (options.icon) {
        const Texture& icon = *options.icon;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(icon.Data()), icon.Width(), icon.Height(), 32,
            icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            SDL_SetWindowIcon(im.window, surface);
            SDL_FreeSurface(surface);
        }
    }
    Device::SetClipboard(
        [] {
            char* text = SDL_GetClipboardText();
            std::string copy = text ? text : "";
            SDL_free(text);
            return copy;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!software) im.renderer = SDL_CreateRenderer(im.window, -1, flags);
    if (!im.renderer) im.renderer = SDL_CreateRenderer(im.window, -1, SDL_RENDERER_SOFTWARE);
    if (!im.renderer) {
        Log::Error(fmt::format("Could not make a renderer: {}", SDL_GetError()));
        SDL_DestroyWindow(im.window);
        im.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(im.renderer, &info) == 0)
        // SDL's software renderer says it syncs but does not wait.
        im.vsync = options.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                   (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    im.video = true;
    // Game controllers are welcome, never needed: without them the game plays on.
    im.controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!im.controllers) Log::Debug(fmt::format("No game controllers: {}", SDL_GetError()));
    im.backend = std::make_unique<SdlRendererBackend>(im.renderer);
    im.UpdateMetrics();
    SDL_StartTextInput();
    im.audio.Open();
    im.lastFrame = SDL_GetPerformanceCounter();
    return true;
}

bool DesktopWindow::RunFrame() {
    Impl& im = *_impl;
    Runtime* runtime = AttachedRuntime();
    if (!im.window || !runtime) return false;
    PollInput();
    if (im.quit) return false;

    Uint64 now = SDL_GetPerformanceCounter();
    double dt = im.frames == 0 ? 1.0 / kDefaultRate : Seconds(now - im.lastFrame);
    im.lastFrame = now;
    const long long presentedBefore = im.presented;
    runtime->RunFrame(static_cast<float>(std::clamp(dt, 1e-4, kLongestFrame)));
    ++im.frames;
    const bool presented = im.presented != presentedBefore;
    if (Device::QuitRequested() || im.quit) return false;
    if (im.options.maxFrames >= 0 && im.frames >= im.options.maxFrames) return false;

    // Vsync paces the display's rate; without it (for a slower rate the
    // game asks for, or a frame that presented nothing) the loop waits out
    // the rest of the frame.
    int target = Device::TargetFrameRate();
    double rate = target > 0 ? static_cast<double>(target) : kDefaultRate;
    // Frames keep to a schedule, so the rounding of each wait does not add
    // up; a frame that overran starts a new schedule.
    if (!im.vsync || rate < kDefaultRate || !presented) {
        const double period = 1.0 / rate;
        const double at = Seconds(SDL_GetPerformanceCounter());
        im.deadline =
            im.deadline > 0.0 && at - im.deadline < period ? im.deadline + period : at + period;
        double left = im.deadline - at;
        const Uint32 ms = left > 0.0 ? static_cast<Uint32>(left * 1000.0 + 0.5) : 0;
        // An idle window wakes for input at once, so a touch or a key is
        // answered in the very next frame rather than at the next tick.
        if (!presented && ms > 0)
            im.WaitForEvent(ms);
        else if (ms > 0)
            SDL_Delay(ms);
    }
    return true;
}

void DesktopWindow::Run() {
    PlayFrames(*this);
}

void DesktopWindow::Close() {
    Detach();
    _impl->Close();
}

bool DesktopWindow::isOpen() const {
    return _impl->window != nullptr;
}

std::string DesktopWindow::rendererName() const {
    SDL_RendererInfo info;
    if (!_impl->renderer || SDL_GetRendererInfo(_impl->renderer, &info) != 0) return "";
    return info.name;
}

bool DesktopWindow::soundOpen() const {
    return _impl->audio.isOpen();
}

long long DesktopWindow::framesPresented() const {
    return _impl->presented;
}

double DesktopWindow::firstFrameMilliseconds() const {
    return _impl->firstFrameMs;
}

SDL_Window* DesktopWindow::nativeWindow() const {
    return _impl->window;
}

Vector2Int DesktopWindow::ScreenSize() const {
    return {_impl->metrics.pixelWidth, _impl->metrics.pixelHeight};
}

void DesktopWindow::PollInput() {
    if (_impl->window) _impl->PumpEvents();
}

void DesktopWindow::DrawFrame() {
    _impl->Draw();
}

void DesktopWindow::EndFrame() {
    _impl->EndOfFrame();
}

UrlOpening DesktopWindow::OpenUrl(const std::string& url) {
    return Device::OpenWithDesktop(url);
}

bool DesktopWindow::QuitRequested() const {
    return _impl->quit || Device::QuitRequested();
}

} // namespace engine
