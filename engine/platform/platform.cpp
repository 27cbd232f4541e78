#include "engine/platform/platform.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"

namespace engine {

void Platform::Detach() {
    _handle.reset();
    _runtime = nullptr;
}

void Attach(Runtime& runtime, Platform& platform) {
    platform._handle = std::make_shared<Platform*>(&platform);
    platform._runtime = &runtime;
    std::weak_ptr<Platform*> handle = platform._handle;
    runtime.SetDrawStep([handle] {
        if (auto held = handle.lock()) (*held)->DrawFrame();
    });
    runtime.AddEndOfFrameHook([handle] {
        if (auto held = handle.lock()) (*held)->EndFrame();
    });
    Device::SetUrlOpener([handle](const std::string& url) {
        if (auto held = handle.lock()) (*held)->OpenUrl(url);
    });
}

} // namespace engine
