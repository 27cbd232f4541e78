// app/main.cpp: starts the game: reads the command line, starts the engine's
// services (data folder, preferences, assets, screen, random seed), registers
// the scenes, and runs the frame loop headless from a script or in a window.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/options.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/platform/services.h"
#include "engine/script/script_runner.h"
#include "engine/sdl/desktop_window.h"
#include "engine/storage/preferences.h"
#include "engine/testing/headless_screen.h"
#include "levels/daily_progress.h"
#include "levels/level_code.h"
#include "levels/level_manager.h"
#include "scenes/scenes.h"

namespace {

const char* StartScene(const Options& options) {
    return options.editor ? scenes::kEditorStartScene : scenes::kStartScene;
}

int RunHeadless(const Options& options, engine::Runtime& runtime) {
    // Frames are drawn only when a screenshot or a capture asks for one.
    engine::HeadlessScreen::Install(runtime);
    engine::Screen::SetSize(options.width, options.height);
    runtime.LoadSceneNow(StartScene(options));
    engine::ScriptRunner runner(runtime, std::cout, options.deltaSeconds);
    if (!options.script) {
        runner.Frames(options.frames);
        // A game that quit has written its last line.
        if (!runner.quit()) runner.Dump();
        return 0;
    }
    std::ifstream script(*options.script);
    if (!script) {
        std::fprintf(stderr, "obverse: cannot read script %s\n", options.script->c_str());
        return 2;
    }
    try {
        runner.Run(script);
    } catch (const engine::ScriptError& e) {
        std::fprintf(stderr, "obverse: %s: %s\n", options.script->c_str(), e.what());
        return 2;
    }
    return 0;
}

int RunWindow(const Options& options, engine::Runtime& runtime) {
    engine::DesktopOptions desktop;
    if (options.sizeGiven) {
        desktop.width = options.width;
        desktop.height = options.height;
    }
    if (options.framesGiven) desktop.maxFrames = options.frames;
    engine::DesktopWindow window;
    // The window sets the screen size, which the start scene reads as it
    // is built, so it opens first.
    if (!window.Open(runtime, desktop)) {
        std::fprintf(stderr, "obverse: no window could be opened; --headless runs without one\n");
        return 1;
    }
    runtime.LoadSceneNow(StartScene(options));
    window.Run();
    window.Close();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "obverse: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    engine::Log::UseStderr(options->verbose);

    // A code that cannot be played, or a day that is none, is refused before
    // anything starts, so a bad link or a typo changes nothing.
    if (options->code) {
        try {
            LevelCode::Decode(*options->code);
        } catch (const LevelCodeError& e) {
            std::fprintf(stderr, "obverse: --code %s: %s\n", options->code->c_str(), e.what());
            return 2;
        }
    }
    std::optional<CalendarDate> today;
    if (options->date && !(today = CalendarDate::Parse(*options->date))) {
        std::fprintf(stderr, "obverse: --date takes a day of the calendar, YYYY-MM-DD, not %s\n",
                     options->date->c_str());
        return 2;
    }
    scenes::RegisterAll();

    // The runtime resets the engine's statics when it starts, so the
    // services are set up after it.
    engine::Runtime runtime;
    engine::ServiceSetup services;
    if (options->dataFolder) services.dataFolder = *options->dataFolder;
    services.assetsFolder = options->assetsFolder ? *options->assetsFolder
                                                  : std::string(OBVERSE_SOURCE_DIR) + "/assets";
    services.seed = options->seed;
    services.openPreferences = services.openAnalytics = true;
    engine::StartServices(runtime, services);
    if (options->code) Game::LevelManager::SetLaunchCode(*options->code);
    if (today) DailyProgress::SetToday(today);

    int status = options->headless ? RunHeadless(*options, runtime) : RunWindow(*options, runtime);
    engine::Preferences::FlushIfDirty();
    return status;
}
