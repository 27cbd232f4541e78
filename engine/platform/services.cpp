/*
 * Brings the services up in order, then installs the input and end-of-frame steps that drive them.
 * Resets run first so they cannot wipe what the setup supplies, and folders are set before
 * anything is opened in them or derived from them. Work handed off during play is collected at
 * each frame's end.
 */
#include "engine/platform/services.h"

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/analytics.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "engine/text/catalogue.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

void InstallFrameServices(Runtime& runtime) {
    runtime.SetInputStep([] {
        // Input starts its frame first, so the event system works from this frame's input.
        Input::BeginFrame();
        EventSystem::Process();
    });
    runtime.SetEndOfFrameStep([] {
        Preferences::SaveInBackground();
        Assets::CollectSaves();
        Analytics::CollectWrites();
    });
}

} // namespace

void StartServices(Runtime& runtime, const ServiceSetup& setup) {
    if (setup.fresh) {
        Device::Reset();
        Assets::Reset();
        Analytics::Reset();
        Catalogue::Reset();
    }
    if (setup.dataFolder) Device::SetDataFolder(*setup.dataFolder);
    if (setup.assetsFolder) Assets::SetFolder(*setup.assetsFolder);
    // The texts sit beside the other assets, whichever folder those come from.
    Catalogue::SetFolder(Assets::Folder() / "text");
    if (setup.seed) Random::InitState(*setup.seed);
    if (setup.screenSize) Screen::SetSize(setup.screenSize->x, setup.screenSize->y);
    // The folder is read back from Device, so one set earlier still serves when the setup gives
    // none.
    if (setup.openPreferences) Preferences::Open(Device::DataFolder());
    if (setup.openAnalytics) Analytics::Open(Device::DataFolder());
    InstallFrameServices(runtime);
}

void FinishPendingWrites() {
    // Changes made since the last end-of-frame step may not be handed over yet, so they are
    // flushed here.
    Preferences::FlushIfDirty();
    Assets::FinishSaves();
    Analytics::FinishWrites();
}

void StartServices(Runtime& runtime, Platform& platform, const ServiceSetup& setup) {
    StartServices(runtime, setup);
    Attach(runtime, platform);
}

} // namespace engine
