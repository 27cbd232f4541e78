/*
 * Registers two callbacks on the runtime: one begins the frame's input before the event system
 * processes it, the other starts preference saving, then collects asset saves.
 */
#include "engine/scene/frame_services.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "engine/ui/event_system.h"

namespace engine {

void InstallFrameServices(Runtime& runtime) {
    runtime.SetInputStep([] {
        Input::BeginFrame();
        EventSystem::Process();
    });
    runtime.SetEndOfFrameStep([] {
        Preferences::SaveInBackground();
        Assets::CollectSaves();
    });
}

} // namespace engine
