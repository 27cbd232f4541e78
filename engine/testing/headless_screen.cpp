#include "engine/testing/headless_screen.h"

#include <memory>

#include <fmt/format.h>

#include "engine/compose/draw_list_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/device/screen_capture.h"
#include "engine/platform/capture_file.h"
#include "engine/script/script_runner.h"
#include "engine/testing/software_backend.h"

namespace engine {

namespace {

struct HeadlessState {
    DrawListBuilder builder;
    DrawList list;
    std::unique_ptr<SoftwareBackend> backend;
    // Frame number of the last picture, or -1 when nothing was drawn yet or no runtime existed.
    // EndHeadlessFrame compares it with the current frame to tell whether the backend's pixels are
    // still good.
    long long drawnFrame = -1;
    std::size_t framesDrawn = 0;
};

std::unique_ptr<HeadlessState>& StateSlot() {
    static std::unique_ptr<HeadlessState> state;
    return state;
}

HeadlessState& State() {
    auto& slot = StateSlot();
    if (!slot) slot = std::make_unique<HeadlessState>();
    return *slot;
}

// Dropping the whole state frees the backend with its surface and puts the drawn count back to 0;
// the next State call starts afresh.
ResetHook reset([] { StateSlot().reset(); });

PngImage DrawNow() {
    HeadlessState& s = State();
    s.builder.Build(s.list);
    // The backend's constructor throws on a size below 1, hence the clamp. Later size changes need
    // nothing here, since the backend resizes itself to the list on each draw.
    if (!s.backend)
        s.backend = std::make_unique<SoftwareBackend>(std::max(1, s.list.width),
                                                      std::max(1, s.list.height));
    ++s.framesDrawn;
    s.drawnFrame = Runtime::HasCurrent() ? Runtime::Current().FrameCount() : -1;
    return s.backend->Render(s.list);
}

void ServeCaptures(bool drawnThisFrame) {
    if (!ScreenCapture::Pending()) return;
    PngImage image;
    if (drawnThisFrame) {
        auto read = State().backend->ReadPixels();
        if (read) image = std::move(*read);
    } else {
        image = DrawNow();
    }
    for (const CaptureRequest& request : ScreenCapture::TakePending())
        if (!image.rgba.empty()) SaveCapture(request, image.width, image.height, image.rgba);
}

void DrawForCapture() {
    // The returned picture is dropped on purpose: the pixels stay in the backend, where
    // ServeCaptures reads them at the end of the frame.
    if (ScreenCapture::Pending()) DrawNow();
}

void EndHeadlessFrame() {
    HeadlessState& s = State();
    // A picture drawn in frame 7 serves the captures at the end of frame 7; at the end of frame 8
    // the scene is drawn again.
    bool drawn =
        s.backend && Runtime::HasCurrent() && s.drawnFrame == Runtime::Current().FrameCount();
    ServeCaptures(drawn);
}

// A headless run stays inside the game: a link the game opens is written
// down (the log, and the runner's dump as "url"), never handed to the
// machine's browser.
void RecordUrl(const std::string& url) {
    Log::Debug(fmt::format("Headless: the game opened {} (recorded, not opened)", url));
}

} // namespace

HeadlessPlatform::HeadlessPlatform(float frameSeconds) : _frameSeconds(frameSeconds) {
    ScriptRunner::RegisterCommand("screenshot", "screenshot FILE", 1,
                                  [](ScriptRunner&, const ScriptRunner::Args& args) {
                                      if (!HeadlessScreen::SavePng(args[0]))
                                          throw ScriptError("could not write " + args[0]);
                                  });
    // The window resized or the phone turned, between two frames.
    ScriptRunner::RegisterCommand(
        "resize", "resize WIDTH HEIGHT", {ScriptRunner::Arg::Int, ScriptRunner::Arg::Int},
        [](ScriptRunner&, const ScriptRunner::Args& args) {
            const int width = ScriptRunner::ParseInt(args[0]);
            const int height = ScriptRunner::ParseInt(args[1]);
            // Checked before SetSize, so a refused command leaves the screen as it was: 16384
            // passes, 0 and 16385 throw.
            if (width < 1 || height < 1 || width > 16384 || height > 16384)
                throw ScriptError("a screen is 1 to 16384 pixels each way");
            Screen::SetSize(width, height);
        });
}

PngImage HeadlessScreen::Render() {
    return DrawNow();
}

bool HeadlessScreen::SavePng(const std::string& path) {
    PngImage image = Render();
    if (image.rgba.empty()) return false;
    return WritePng(path, image.width, image.height, image.rgba);
}

std::size_t HeadlessScreen::FramesDrawn() {
    // Looks at the slot directly, so that asking for the count does not create the state.
    return StateSlot() ? StateSlot()->framesDrawn : 0;
}

Vector2Int HeadlessPlatform::ScreenSize() const {
    return {Screen::width(), Screen::height()};
}

void HeadlessPlatform::DrawFrame() {
    DrawForCapture();
}

void HeadlessPlatform::EndFrame() {
    EndHeadlessFrame();
}

bool HeadlessPlatform::RunFrame() {
    Runtime* runtime = AttachedRuntime();
    if (!runtime) return false;
    PollInput();
    runtime->RunFrame(_frameSeconds);
    return !QuitRequested();
}

UrlOpening HeadlessPlatform::OpenUrl(const std::string& url) {
    RecordUrl(url);
    return UrlOpening::Opened;
}

bool HeadlessPlatform::QuitRequested() const {
    return Device::QuitRequested();
}

} // namespace engine
