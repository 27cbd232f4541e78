/*
 * Ties a backend to the callbacks that reach it: two hooks in the runtime's frame and a link
 * opener kept by the device.
 */
#include "engine/platform/platform.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"

namespace engine {

void Platform::Detach() {
    _draw.Reset();
    _endFrame.Reset();
    _handle.reset();
    _runtime = nullptr;
}

void Attach(Runtime& runtime, Platform& platform) {
    platform.Detach();
    platform._runtime = &runtime;
    Platform* self = &platform;
    platform._draw = runtime.SetDrawStep([self] { self->DrawFrame(); });
    platform._endFrame = runtime.AddEndOfFrameHook([self] { self->EndFrame(); });
    platform._handle = std::make_shared<Platform*>(self);
    // The opener holds only a weak handle, so once the backend is detached or destroyed it returns
    // Failed.
    std::weak_ptr<Platform*> handle = platform._handle;
    Device::SetUrlOpener([handle](const std::string& url) {
        if (auto held = handle.lock()) return (*held)->OpenUrl(url);
        return UrlOpening::Failed;
    });
}

} // namespace engine
