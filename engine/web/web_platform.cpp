#include "engine/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/screen_capture.h"
#include "engine/platform/capture_file.h"
#include "engine/render/png.h"
#include "engine/storage/lasting_storage.h"
#include "engine/storage/preferences.h"
#include "engine/web/webgl_renderer_backend.h"

// The page's side of the device and storage services (web/page/pre.js).
EM_JS(int, obverse_open_url, (const char* url),
      { return Module.obverseDevice.openUrl(UTF8ToString(url)); });
EM_JS(int, obverse_take_url_outcome, (), { return Module.obverseDevice.takeOutcome(); });
EM_JS(void, obverse_vibrate, (), { Module.obverseDevice.vibrate(); });
// The browser reads its clipboard only asynchronously and with leave; a
// prompt gives the phone's own text box, where a long press pastes, and
// answers at once. Writing goes through the clipboard where the browser
// allows it.
EM_JS(char*, obverse_prompt_clipboard, (), {
    var text = window.prompt('Paste a level code') || '';
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, obverse_write_clipboard, (const char* text), {
    var value = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(value).catch(function(){});
});
// The phone's share sheet where the browser has one (it answers later, or
// not at all when the player closes it); 0 without it.
EM_JS(int, obverse_share, (const char* title, const char* text, const char* url), {
    if (!navigator.share) return 0;
    var data = {title : UTF8ToString(title), text : UTF8ToString(text)};
    var link = UTF8ToString(url);
    if (link) data.url = link;
    navigator.share(data).catch(function(){});
    return 1;
});
// The page's address without its query or fragment: what a shared link opens.
EM_JS(char*, obverse_page_address, (), {
    var address = String(window.location.href).split('#')[0].split('?')[0];
    var size = lengthBytesUTF8(address) + 1;
    var copy = _malloc(size);
    stringToUTF8(address, copy, size);
    return copy;
});
// The browser's languages, most wanted first, one a line.
EM_JS(char*, obverse_browser_languages, (), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ''];
    var text = Array.prototype.join.call(list, '\n');
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, obverse_sync_data, (), { Module.obverseStorage.save(); });
// Whether the page loaded the player's folder from IndexedDB (else nothing
// is ever saved there, see pre.js).
EM_JS(int, obverse_storage_loaded, (), { return Module.obverseStorage.loaded ? 1 : 0; });
// Once the player has progress worth keeping, the page asks the browser
// not to evict it.
EM_JS(void, obverse_ask_persistent_storage, (), { Module.obverseStorage.persist(); });
// The same, answering the game's storage requests of `batch` when it is done.
EM_JS(void, obverse_store_data, (int batch), {
    Module.obverseStorage.save(
        function(error) { Module._obverse_data_stored(batch, error ? 0 : 1); });
});
EM_JS(void, obverse_offer_file, (const char* path),
      { Module.obverseDevice.offerFile(UTF8ToString(path)); });
EM_JS(void, obverse_download, (const char* name, const char* bytes, int size), {
    Module.obverseDevice.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size),
                                  'application/json');
});
EM_JS(void, obverse_pick_file, (), { Module.obverseDevice.pickFile('.json,application/json'); });
EM_JS(void, obverse_first_frame, (), { Module.obverseFirstFrame(); });
// The ratio the page asks to draw at whatever the frames do (?pixelratio=N),
// or 0.
EM_JS(double, obverse_fixed_pixel_ratio, (), { return Module.obverseFixedPixelRatio || 0; });
// The system's wish for less motion, as the browser reports it now. Asked
// every frame, so the media query is made once and only read after that.
EM_JS(int, obverse_prefers_reduced_motion, (), {
    if (!('obverseReducedMotion' in Module))
        Module.obverseReducedMotion =
            window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
    return Module.obverseReducedMotion && Module.obverseReducedMotion.matches ? 1 : 0;
});
// An iPhone or iPad, where the game has a store page: iPadOS names itself a
// Mac, told apart by its touch screen.
EM_JS(int, obverse_is_ios, (), {
    var agent = navigator.userAgent || '';
    if (/ iPhone | iPad | iPod /.test(agent)) return 1;
    return / Macintosh /.test(agent) && navigator.maxTouchPoints > 1 ? 1 : 0;
});
EM_JS(void, obverse_log, (int error, const char* line),
      { (error ? console.error : console.log)(UTF8ToString(line)); });

namespace engine {

namespace {

// Who waits for the file the player is picking.
Device::PickedFile& WaitingForFile() {
    static Device::PickedFile waiting;
    return waiting;
}

// The storage requests on their way to IndexedDB, by the batch the page
// answers.
std::map<int, std::vector<int>>& StoreBatches() {
    static std::map<int, std::vector<int>> batches;
    return batches;
}

void FrameCallback(void* platform) {
    static_cast<WebPlatform*>(platform)->Frame(emscripten_get_now());
}

EM_BOOL ContextLost(int, const void*, void* platform) {
    static_cast<WebPlatform*>(platform)->OnContextLost();
    return true; // asks the browser to give the context back
}

EM_BOOL ContextRestored(int, const void*, void* platform) {
    static_cast<WebPlatform*>(platform)->OnContextRestored();
    return true;
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* platform) {
    static_cast<WebPlatform*>(platform)->OnVisibility(event->hidden != 0);
    return false;
}

} // namespace

WebPlatform::WebPlatform() : _input(_canvas) {
    Log::SetSink([](LogLevel level, std::string_view line) {
        std::string text(line);
        obverse_log(level == LogLevel::Error ? 1 : 0, text.c_str());
    });

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // Turning every extension the browser has on costs a start tens of
    // milliseconds; the backend turns on the one it uses.
    attributes.enableExtensionsByDefault = false;
    _context = emscripten_webgl_create_context(WebCanvas::kSelector, &attributes);
    if (_context <= 0) {
        Log::Error("WebGL: this browser gives the page no WebGL context");
    } else {
        emscripten_webgl_make_context_current(_context);
        _backend = std::make_unique<WebGlRendererBackend>();
        emscripten_set_webglcontextlost_callback(WebCanvas::kSelector, this, true, ContextLost);
        emscripten_set_webglcontextrestored_callback(WebCanvas::kSelector, this, true,
                                                     ContextRestored);
    }

    if (obverse_is_ios()) Device::SetPlatform(DevicePlatform::IPhone);
    Device::SetPrefersReducedMotion(obverse_prefers_reduced_motion() != 0);
    _fixedRatio = obverse_fixed_pixel_ratio();
    _canvas.Fit(DrawRatio());
    _input.Install();
    _audio.Install();
    emscripten_set_visibilitychange_callback(this, true, VisibilityChanged);
    Device::SetClipboard(
        [] {
            char* text = obverse_prompt_clipboard();
            std::string copy = text ? text : "";
            std::free(text);
            return copy;
        },
        [](const std::string& text) { obverse_write_clipboard(text.c_str()); });
    Device::SetShareSheet(
        [](const std::string& title, const std::string& text, const std::string& url) {
            return obverse_share(title.c_str(), text.c_str(), url.c_str()) != 0;
        });
    if (char* address = obverse_page_address()) {
        Device::SetPageAddress(address);
        std::free(address);
    }
    if (char* languages = obverse_browser_languages()) {
        std::vector<std::string> list;
        std::string_view rest(languages);
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            if (end > 0) list.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        Device::SetSystemLanguages(std::move(list));
        std::free(languages);
    }
    Device::SetFileExchange({
        [](const std::string& name, const std::string& bytes) {
            obverse_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
        },
        [](Device::PickedFile picked) {
            WaitingForFile() = std::move(picked);
            obverse_pick_file();
        },
    });
    _saveCount = Preferences::SaveCount();
    LastingStorage::SetDeferred(true);
    if (!obverse_storage_loaded()) LastingStorage::Report(false, kNoStorage);
    _vibrations = Device::VibrationCount();
}

WebPlatform::~WebPlatform() {
    Detach();
    _backend.reset();
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

void WebPlatform::AskPersistentStorage() {
    obverse_ask_persistent_storage();
}

bool WebPlatform::Ready() const {
    return _backend && _backend->Ready();
}

void WebPlatform::Run() {
    // The first frame runs at once rather than at the browser's next
    // animation frame, up to a frame's time away; the frames after it come
    // with the browser's.
    Frame(emscripten_get_now());
    emscripten_set_main_loop_arg(FrameCallback, this, 0, true);
    __builtin_unreachable();
}

void WebPlatform::OnContextLost() {
    // A phone may take the GPU from a page in the background. The game plays
    // on undrawn until the context is back.
    Log::Debug("WebGL: the context was lost");
    if (_backend) _backend->Abandon();
    _backend.reset();
}

void WebPlatform::OnContextRestored() {
    Log::Debug("WebGL: the context is back");
    emscripten_webgl_make_context_current(_context);
    _backend = std::make_unique<WebGlRendererBackend>();
    _change.Forget();
}

void WebPlatform::OnVisibility(bool hidden) {
    if (hidden == _hidden) return;
    _hidden = hidden;
    _audio.SetHidden(hidden);
    if (hidden) {
        emscripten_pause_main_loop();
        return;
    }
    // The time away is no frame: the game goes on from where it stood, and
    // the pace of the frames is judged afresh.
    _lastGameFrameMs = -1.0;
    emscripten_resume_main_loop();
}

void WebPlatform::DrawFrame() {
    if (!_backend) return;
    _builder.Build(_list, _canvas.Width(), _canvas.Height());
    if (!_change.Changed(_list)) return;
    _backend->Draw(_list);
    _drew = true;
}

double WebPlatform::DrawRatio() const {
    return _fixedRatio > 0.0 ? std::max(_fixedRatio, 1.0) : _ratios.Ratio(WebCanvas::DeviceRatio());
}

void WebPlatform::JudgeFrame(double intervalMs) {
    if (_fixedRatio > 0.0) return;
    const auto step = _ratios.Observe(intervalMs, _drew, WebCanvas::DeviceRatio());
    if (!step) return;
    if (step->settled)
        Log::Debug(fmt::format("Screen: frames that draw came {:.1f} ms apart, no faster: back to "
                               "a pixel ratio of {:g} for good",
                               step->drawingMs, step->ratio));
    else
        Log::Debug(fmt::format("Screen: frames that draw come {:.1f} ms apart: trying a pixel "
                               "ratio of {:g}",
                               step->drawingMs, step->ratio));
}

void WebPlatform::PollInput() {
    _gamepad.Poll();
    _history.PollInput();
    _audio.StartMusicWhenHeard();
    Device::SetPrefersReducedMotion(obverse_prefers_reduced_motion() != 0);
}

void WebPlatform::Frame(double nowMs) {
    Runtime* runtime = AttachedRuntime();
    if (!runtime) return;
    // Phones with fast screens call at 90, 120 or 144 Hz; a game that asks
    // for a frame rate gets that many frames, no more.
    if (!_pacer.Due(nowMs, Device::TargetFrameRate())) return;
    const float delta =
        _lastGameFrameMs < 0.0
            ? 1.f / 60.f
            : std::clamp(static_cast<float>((nowMs - _lastGameFrameMs) / 1000.0), 0.f, kMaxDelta);
    if (_lastGameFrameMs >= 0.0) JudgeFrame(nowMs - _lastGameFrameMs);
    _lastGameFrameMs = nowMs;
    _drew = false;

    // A canvas given a new size has lost its picture, and its frames so far
    // tell nothing of the frames at the new size.
    if (_canvas.Fit(DrawRatio())) {
        _change.Forget();
        _ratios.Forget();
    }
    const bool first = runtime->FrameCount() == 0;
    PollInput();
    // The frame ends with EndFrame, the runtime's last end-of-frame hook.
    runtime->RunFrame(delta);
    if (first) obverse_first_frame();
}

void WebPlatform::EndFrame() {
    ServeCaptures();
    AfterFrame();
}

bool WebPlatform::RunFrame() {
    Frame(emscripten_get_now());
    return true;
}

UrlOpening WebPlatform::OpenUrl(const std::string& url) {
    return obverse_open_url(url.c_str()) == 1 ? UrlOpening::Opened : UrlOpening::Waiting;
}

void WebPlatform::ServeCaptures() {
    if (!ScreenCapture::Pending()) return;
    // The picture of the frame as it ended: drawn again, since objects may
    // have gone after the draw step. Without a context there is none.
    _change.Forget();
    DrawFrame();
    auto image = _backend ? _backend->ReadPixels() : std::nullopt;
    for (const CaptureRequest& request : ScreenCapture::TakePending()) {
        if (!image) {
            Log::Error(fmt::format("Screen capture: cannot read the canvas for {}",
                                   (request.path / request.stem).string()));
            continue;
        }
        // A page's files live in memory: the picture goes to the player as
        // a download (which takes the file away).
        if (auto written = SaveCapture(request, image->width, image->height, image->rgba))
            obverse_offer_file(written->c_str());
    }
}

void WebPlatform::AfterFrame() {
    // A frame that saved the preferences is followed by a save of the data
    // folder to IndexedDB, so the player's progress survives a reload.
    if (int saves = Preferences::SaveCount(); saves != _saveCount) {
        _saveCount = saves;
        obverse_sync_data();
    }
    // Files the game wants kept (the editor's level book) go the same way,
    // and the game hears whether they got there.
    if (std::vector<int> tickets = LastingStorage::TakeRequests(); !tickets.empty()) {
        static int nextBatch = 1;
        const int batch = nextBatch++;
        StoreBatches()[batch] = std::move(tickets);
        obverse_store_data(batch);
    }
    // Links that waited for a touch: the game hears how each went.
    for (int outcome = obverse_take_url_outcome(); outcome >= 0;
         outcome = obverse_take_url_outcome())
        Device::FinishUrlOpening(outcome == 1);
    if (int vibrations = Device::VibrationCount(); vibrations > _vibrations) {
        _vibrations = vibrations;
        obverse_vibrate();
    }
    if (Device::QuitRequested() && !_quitLogged) {
        // A page cannot close its own tab; the game keeps running.
        _quitLogged = true;
        Log::Debug("Device: quit asked for; a web page stays open");
    }
    _history.AfterFrame(_drew);
    if (_afterFrame) _afterFrame();
}

} // namespace engine

extern "C" {

// How the page's last save of the data folder went (pre.js): 1 kept, 0
// refused (it tries again), -1 nothing is kept in this page.
EMSCRIPTEN_KEEPALIVE void obverse_storage_outcome(int outcome) {
    using engine::WebPlatform;
    engine::LastingStorage::Report(outcome == 1, outcome < 0 ? WebPlatform::kNoStorage
                                                             : WebPlatform::kStorageRefused);
}

// The page's answer to obverse_store_data.
EMSCRIPTEN_KEEPALIVE void obverse_data_stored(int batch, int stored) {
    auto& batches = engine::StoreBatches();
    auto it = batches.find(batch);
    if (it == batches.end()) return;
    engine::LastingStorage::Complete(it->second, stored != 0,
                                     "this browser did not keep it (its storage is full or off)");
    batches.erase(it);
}

// The file the player picked (web/page/pre.js), between two frames.
EMSCRIPTEN_KEEPALIVE void obverse_file_picked(const char* name, const char* bytes, int size) {
    engine::Device::PickedFile picked = std::move(engine::WaitingForFile());
    engine::WaitingForFile() = {};
    if (picked) picked(name, std::string(bytes, static_cast<std::size_t>(std::max(0, size))));
}

} // extern "C"
