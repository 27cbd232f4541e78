// engine/platform/services.h: the one start-up of the engine's services, for
// every way of running the game: the desktop window, the phone page, the
// headless runner, the benchmarks and the test fixtures. Each says what it
// has; what it leaves out keeps what the service had.
//
// The runtime resets the engine's statics when it is made, so the services
// are started after it; a backend is made before them (it sets the screen
// size and the device's services it has) and is attached last.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/math.h"

namespace engine {

class Platform;
class Runtime;

struct ServiceSetup {
    // Forget what an earlier run left in the device, asset and analytics
    // services first (a test's fresh start). That forgets the device services
    // a backend set as it was made (the window's clipboard), so only the
    // headless backend, which sets none, starts fresh.
    bool fresh = false;
    // The player's data folder (Device::DataFolder() when not given).
    std::optional<std::filesystem::path> dataFolder;
    // Whether the preferences, and the analytics sink, open in the data folder.
    bool openPreferences = false;
    bool openAnalytics = false;
    std::optional<std::filesystem::path> assetsFolder;
    std::optional<std::uint32_t> seed;
    std::optional<Vector2Int> screenSize;

    // The same, a field at a time: StartServices(rt, ServiceSetup().Fresh().Assets(folder)).
    ServiceSetup& Fresh() { return fresh = true, *this; }
    ServiceSetup& Data(std::filesystem::path folder) {
        return dataFolder = std::move(folder), *this;
    }
    ServiceSetup& OpenPreferences() { return openPreferences = true, *this; }
    ServiceSetup& OpenAnalytics() { return openAnalytics = true, *this; }
    ServiceSetup& Assets(std::filesystem::path folder) {
        return assetsFolder = std::move(folder), *this;
    }
    ServiceSetup& Seed(std::uint32_t value) { return seed = value, *this; }
    ServiceSetup& Screen(int width, int height) {
        return screenSize = Vector2Int{width, height}, *this;
    }
};

// Sets the services up as `setup` says and wires them into the runtime's
// frame: its input step takes the frame's input and lets the user interface
// handle the pointer; its end-of-frame step hands the preferences that
// changed to the writer thread and hears how the saves of data assets went.
// Then attaches `platform` to the runtime.
void StartServices(Runtime& runtime, Platform& platform, const ServiceSetup& setup = {});
// The same with no backend: frames that draw nothing (the fixtures of tests
// that need no screen).
void StartServices(Runtime& runtime, const ServiceSetup& setup = {});

// Waits until everything the services handed to the writer thread (the
// progress, the data assets, the analytics log) is on disk, and logs what
// failed: quitting and a run's marker files wait this way.
void FinishPendingWrites();

} // namespace engine
