/*
 * Queues screenshot paths until a backend takes them, and keeps a second list that taking does not
 * shorten, so tests can still see every request since the last reset.
 */
#include "engine/device/screen_capture.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
struct CaptureState {
    std::vector<std::string> pending;
    std::vector<std::string> requested;
};
CaptureState& State() {
    static CaptureState state;
    return state;
}
ResetHook reset([] { ScreenCapture::Reset(); });
} // namespace

void ScreenCapture::CaptureToPng(const std::string& path) {
    State().pending.push_back(path);
    State().requested.push_back(path);
}

bool ScreenCapture::Pending() {
    return !State().pending.empty();
}

std::vector<std::string> ScreenCapture::TakePending() {
    std::vector<std::string> taken;
    // The swap empties the queue while handing it over, so no request is served twice.
    taken.swap(State().pending);
    return taken;
}

const std::vector<std::string>& ScreenCapture::Requested() {
    return State().requested;
}

void ScreenCapture::Reset() {
    State() = CaptureState{};
}

} // namespace engine
