// web/src/main.cpp: the phone build's start, as app/main.cpp is the desktop's:
// the page's query string is the command line (?editor, ?verbose, ?seed=7),
// the engine's services are set up on the page's folders (the player's data
// in IndexedDB, the level book and fonts packed with the build), the scenes
// are registered, and the browser runs the frame loop.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/options.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/platform/services.h"
#include "engine/storage/assets.h"
#include "engine/text/catalogue.h"
#include "engine/web/web_platform.h"
#include "levels/level_manager.h"
#include "scenes/scenes.h"
#include "web/src/page_hooks.h"

EM_JS(void, obverse_page_failed, (const char* why), { Module.obverseFailed(UTF8ToString(why)); });

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "obverse: %s (the page starts with the defaults)\n", error.c_str());
        options = Options{};
    }
    engine::Log::SetDebugEnabled(options->verbose);

    scenes::RegisterAll();

    // The page's frame loop outlives main(): what it uses is never freed.
    // The runtime resets the engine's statics when it starts, so the
    // platform and the services come after it; the canvas sets the screen
    // size, which the start scene reads as it is built.
    auto* runtime = new engine::Runtime();
    auto* platform = new engine::WebPlatform();
    if (!platform->Ready()) {
        obverse_page_failed(engine::Tr("page.no_webgl").c_str());
        return 1;
    }
    engine::StartServices(*runtime, *platform,
                          engine::ServiceSetup()
                              .Data(engine::WebPlatform::kDataFolder)
                              .OpenPreferences()
                              .OpenAnalytics()
                              .Assets("/assets")
                              .Seed(options->seed));
    // A link's code that cannot be played is shown to the player by the play
    // screen, which starts on their own level instead.
    if (options->code) Game::LevelManager::SetLaunchCode(*options->code);
    // The designer's level book, once saved, is kept with the player's data
    // and read in place of the shipped one.
    engine::Assets::SetSaveFolder(engine::Device::DataFolder());
    web::InstallPageHooks(*platform);
    runtime->LoadSceneNow(options->editor ? scenes::kEditorStartScene : scenes::kStartScene);
    platform->Run();
}
