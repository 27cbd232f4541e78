// app/main.cpp: starts the game: reads the command line, starts the engine's
// services (data folder, preferences, assets, screen, random seed) with the
// backend attached, registers the scenes, and runs the frame loop headless
// from a script or in a window.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include <fmt/format.h>

#include "app/game_data.h"
#include "app/options.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/platform/platform.h"
#include "engine/platform/services.h"
#include "engine/script/script_runner.h"
#include "engine/sdl/desktop_window.h"
#include "engine/storage/assets.h"
#include "engine/testing/headless_screen.h"
#include "levels/daily_progress.h"
#include "levels/level_code.h"
#include "levels/level_manager.h"
#include "obverse_version.h"
#include "scenes/art/app_icon.h"
#include "scenes/scenes.h"

namespace {

const char* StartScene(const Options& options) {
    return options.editor ? scenes::kEditorStartScene : scenes::kStartScene;
}

// What the command line asks of the services and the game's start.
struct Start {
    engine::ServiceSetup services;
    std::optional<std::string> code;
    std::optional<CalendarDate> today;
    std::optional<engine::DevicePlatform> platform;
};

std::optional<engine::DevicePlatform> PlatformNamed(const std::string& name) {
    if (name == "linux") return engine::DevicePlatform::Linux;
    if (name == "android") return engine::DevicePlatform::Android;
    if (name == "ios") return engine::DevicePlatform::IPhone;
    if (name == "web") return engine::DevicePlatform::Web;
    return std::nullopt;
}

// An installed book (a distribution's /usr/share/obverse) is not the
// designer's to write: the editor's saves then go to the player's data
// folder, as the phone build's do, and from then on the book is read from
// there, the shipped one only until the first save.
void KeepTheDesignersBookWhereItCanBeWritten() {
    const std::filesystem::path shipped = engine::Assets::Folder();
    if (shipped.empty() || ::access(shipped.c_str(), W_OK) == 0) return;
    engine::Assets::SetSaveFolder(engine::Device::DataFolder());
    engine::Log::Debug(fmt::format("The level book's folder {} cannot be written: the editor keeps "
                                  "its book in {}",
                                  shipped.string(), engine::Device::DataFolder().string()));
}

// The one start of a run, whichever backend shows it: the services with the
// backend attached, then the game's own settings.
void StartGame(engine::Runtime& runtime, engine::Platform& platform, const Start& start) {
    engine::StartServices(runtime, platform, start.services);
    KeepTheDesignersBookWhereItCanBeWritten();
    if (start.platform) engine::Device::SetPlatform(*start.platform);
    if (start.code) Game::LevelManager::SetLaunchCode(*start.code);
    if (start.today) DailyProgress::SetToday(start.today);
}

int RunHeadless(const Options& options, engine::Runtime& runtime, Start start) {
    // Frames are drawn only when a screenshot or a capture asks for one.
    engine::HeadlessPlatform headless(options.deltaSeconds);
    start.services.Screen(options.width, options.height);
    StartGame(runtime, headless, start);
    runtime.LoadSceneNow(StartScene(options));
    engine::ScriptRunner runner(runtime, std::cout, options.deltaSeconds);
    if (!options.script) {
        runner.Frames(options.frames);
        // A game that quit has written its last line.
        if (!runner.quit()) runner.Dump();
        return 0;
    }
    std::ifstream file(*options.script);
    if (!file) {
        std::fprintf(stderr, "obverse: cannot read script %s\n", options.script->c_str());
        return 2;
    }
    const std::string script{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
    try {
        runner.RunText(script);
    } catch (const engine::ScriptError& e) {
        std::fprintf(stderr, "obverse: %s: %s\n", options.script->c_str(), e.what());
        return 2;
    }
    return 0;
}

int RunWindow(const Options& options, engine::Runtime& runtime, const Start& start) {
    engine::DesktopOptions desktop;
    if (options.sizeGiven) {
        desktop.width = options.width;
        desktop.height = options.height;
    }
    if (options.framesGiven) desktop.maxFrames = options.frames;
    // The window manager's icon for the window and its task bar entry.
    desktop.icon = Art::PaintAppIcon(64);
    engine::DesktopWindow window;
    // The window sets the screen size, which the start scene reads as it
    // is built, so it opens first.
    if (!window.Open(desktop)) {
        std::fprintf(stderr, "obverse: no window could be opened; --headless runs without one\n");
        return 1;
    }
    StartGame(runtime, window, start);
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
    if (options->help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("obverse %s\n", OBVERSE_VERSION_TEXT);
        return 0;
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
    Start start;
    start.code = options->code;
    if (options->date && !(start.today = CalendarDate::Parse(*options->date))) {
        std::fprintf(stderr, "obverse: --date takes a day of the calendar, YYYY-MM-DD, not %s\n",
                     options->date->c_str());
        return 2;
    }
    if (options->platform && !(start.platform = PlatformNamed(*options->platform))) {
        std::fprintf(stderr, "obverse: --platform takes linux, android, ios or web, not %s\n",
                     options->platform->c_str());
        return 2;
    }
    if (options->dataFolder) start.services.dataFolder = *options->dataFolder;
    if (options->assetsFolder) {
        start.services.assetsFolder = *options->assetsFolder;
    } else {
        // A program copied away from its installation would start with no
        // levels and no settings: it says so and stops instead.
        std::string looked;
        const auto data = FindGameData(ThisBuildsPlaces(), looked);
        if (!data) {
            std::fprintf(stderr,
                         "obverse: the game's data (Levels.json, GameSettings.json) is not in %s; "
                         "install the game again, or name the folder with --assets DIR\n",
                         looked.c_str());
            return 1;
        }
        start.services.assetsFolder = data->string();
    }
    start.services.seed = options->seed;
    // A window's game starts from a fresh seed each launch, so an endless
    // run is new every time (the run names its seed, and --seed replays
    // it); headless runs keep the fixed one, so a script repeats exactly.
    if (!options->seed && !options->headless) start.services.seed = std::random_device{}();
    start.services.openPreferences = start.services.openAnalytics = true;
    scenes::RegisterAll();

    // The runtime resets the engine's statics when it starts, so the backend
    // and the services come after it.
    engine::Runtime runtime;
    int status = options->headless ? RunHeadless(*options, runtime, start)
                                   : RunWindow(*options, runtime, start);
    // Quitting waits for the disk: whatever the writer thread still has (the
    // last progress, the editor's book, the log's last events) is written, and a failure is logged.
    engine::FinishPendingWrites();
    return status;
}
