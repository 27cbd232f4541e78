// bench/game_start.h: the game as the player starts it, for the benchmarks
// that time what a player waits for: the engine's services on a fresh data
// folder (as the app sets them up), the real scenes from "Start", and the
// test of the moment the player can play: level 1 takes a touch.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "board/game_board.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/analytics.h"
#include "engine/device/device.h"
#include "engine/platform/platform.h"
#include "engine/platform/services.h"
#include "engine/render/camera.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "engine/ui/event_system.h"
#include "levels/level_manager.h"
#include "scenes/scenes.h"

namespace game_start {

inline std::filesystem::path ScratchFolder(const char* name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// The app's services on the data folder `data`, with the shipped assets.
inline engine::ServiceSetup Services(const std::filesystem::path& data) {
    return engine::ServiceSetup().Data(data).OpenPreferences().OpenAnalytics().Assets(
        std::string(OBVERSE_SOURCE_DIR) + "/assets");
}

// Those services, for frames nothing shows...
inline void SetUp(engine::Runtime& rt, const std::filesystem::path& data) {
    engine::Device::Reset();
    engine::StartServices(rt, Services(data));
}

// ...or shown by `platform`, made before.
inline void SetUp(engine::Runtime& rt, engine::Platform& platform,
                  const std::filesystem::path& data) {
    engine::Device::Reset();
    engine::StartServices(rt, platform, Services(data));
}

// Level 1 takes a touch: the play scene is up, its board takes clicks and
// nothing of the user interface (the loading cover) takes a press at the
// board's centre.
inline bool Playable(engine::Runtime& rt) {
    if (rt.ActiveSceneName() != "Main") return false;
    Game::LevelManager* manager = Game::LevelManager::Instance();
    if (!manager || !manager->GameBoard() || !manager->GameBoard()->Intractable) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 centre = camera->WorldToScreenPoint({0.f, 0.f, 0.f});
    return engine::EventSystem::RaycastAll({centre.x, centre.y}).empty();
}

} // namespace game_start
