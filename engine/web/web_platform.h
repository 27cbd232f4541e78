// engine/web/web_platform.h: WebPlatform, the phone build's backend: the page's
// canvas with a WebGL context, touch, mouse, keys and gamepads, Web Audio, the device
// services a page has (vibration, opening a link in a new tab), the browser's
// Back as the game's Escape (WebHistory), the player's
// data folder kept in the browser's IndexedDB, and the frame loop on the
// browser's animation frames with the real frame time.
//
// The page mounts the data folder and loads it from IndexedDB before the
// program starts (web/page/pre.js); a frame in which the preferences were
// saved is followed by a save of the folder back to IndexedDB. A frame that
// looks like the one on the canvas draws nothing: the page keeps showing it,
// and an idle phone does no drawing. A hidden page plays no frames and its
// audio context is suspended, both until it shows again. It draws at the device's pixel ratio
// wherever the frames hold 50 a second, else at the sharpest lower one that
// made them faster (PixelRatioGovernor), or at the ratio the page asks for.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/compose/draw_list_builder.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/pixel_ratio_governor.h"
#include "engine/platform/platform.h"
#include "engine/render/frame_change.h"
#include "engine/web/web_audio.h"
#include "engine/web/web_canvas.h"
#include "engine/web/web_gamepad.h"
#include "engine/web/web_history.h"
#include "engine/web/web_input.h"

namespace engine {

class WebGlRendererBackend;

class WebPlatform : public Platform {
public:
    // The folder the page keeps in IndexedDB.
    static constexpr const char* kDataFolder = "/data";
    // The longest frame the game is told of: a page in a background tab gets
    // no frames, and the game should not leap ahead when it comes back.
    static constexpr float kMaxDelta = 0.1f;
    // Why the player's data is not kept, as the game shows it: the browser
    // refused a save (the page tries again), or gives the page no storage.
    static constexpr const char* kStorageRefused =
        "the browser's storage is full or off, trying again";
    static constexpr const char* kNoStorage = "this browser keeps nothing for this page";
    // Asks the browser to keep the player's data for good (once a page).
    static void AskPersistentStorage();

    // Sets up the backend (its input, sound and device services); it plays
    // the runtime it is attached to. Ready() is false when the page has no
    // WebGL.
    WebPlatform();
    ~WebPlatform() override;

    bool Ready() const;
    const WebCanvas& canvas() const { return _canvas; }

    // Runs after every frame (the page's hooks).
    void SetAfterFrame(std::function<void()> hook) { _afterFrame = std::move(hook); }
    // Whether the last frame drew a new picture (the canvas changed).
    bool Drew() const { return _drew; }

    // Hands the frame loop to the browser. Does not return.
    [[noreturn]] void Run();

    // One animation frame at `nowMs` (the page's clock).
    void Frame(double nowMs);
    // The browser took the WebGL context away, or gave it back.
    void OnContextLost();
    void OnContextRestored();
    // The page was hidden (another tab, the phone put away) or shows again:
    // a hidden page plays no frames and no sound.
    void OnVisibility(bool hidden);

    // The backend contract. The browser paces the frames (Run); RunFrame
    // plays one now. Input comes with the page's events as they happen; a
    // gamepad and the browser's Back are polled before each frame.
    Vector2Int ScreenSize() const override { return {_canvas.Width(), _canvas.Height()}; }
    // The gamepad, the browser's Back, and the system's wish for less motion (a player may
    // change it while the game runs).
    void PollInput() override;
    void DrawFrame() override;
    // The captures served, then the page's end of frame (the data folder
    // saved, vibrations, the hooks); the browser presents the canvas.
    void EndFrame() override;
    bool RunFrame() override;
    // The page opens its audio context on the player's first touch.
    bool AudioOpen() const override { return true; }
    UrlOpening OpenUrl(const std::string& url) override;
    // A page cannot close its own tab.
    bool QuitRequested() const override { return false; }

private:
    void ServeCaptures();
    void AfterFrame();
    // The pixel ratio to draw at now.
    double DrawRatio() const;
    // Hears how long after the last frame this one began.
    void JudgeFrame(double intervalMs);

    WebCanvas _canvas;
    WebInput _input;
    WebGamepad _gamepad;
    WebHistory _history;
    WebAudio _audio;
    int _context = 0;
    std::unique_ptr<WebGlRendererBackend> _backend;
    DrawListBuilder _builder;
    DrawList _list;
    FrameChange _change;
    // Whether the frame under way (or the last one) drew a new picture.
    bool _drew = false;
    PixelRatioGovernor _ratios;
    FramePacer _pacer;
    double _fixedRatio = 0.0; // asked for by the page; 0: the governor's
    double _lastGameFrameMs = -1.0;
    int _saveCount = 0;
    int _vibrations = 0;
    bool _quitLogged = false;
    bool _hidden = false;
    std::function<void()> _afterFrame;
};

} // namespace engine
