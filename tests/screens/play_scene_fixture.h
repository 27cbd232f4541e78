// tests/screens/play_scene_fixture.h: the play scene "Main" as the game builds
// it, on a fresh data folder, stepped frame by frame, with direct handles on
// its level manager, board and panels. The shared panels of the start scene
// come along when asked for.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "board/board_tile.h"
#include "board/game_board.h"
#include "board/piece.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/analytics.h"
#include "engine/device/device.h"
#include "engine/platform/services.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "levels/level_manager.h"
#include "levels/resource_manager.h"
#include "scenes/game_commands.h"
#include "scenes/scenes.h"
#include "screens/game_play_panel.h"
#include "screens/level_complete_panel.h"
#include "screens/levels_panel.h"
#include "screens/panels.h"

namespace screens_test {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "obverse-screens-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        _path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

struct PlayScene : ::testing::Test {
    static constexpr float kDt = 1.f / 60.f;

    ScratchFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;

    PlayScene() { Boot(std::string(OBVERSE_SOURCE_DIR) + "/assets"); }
    ~PlayScene() override {
        rt.reset();
        engine::Preferences::ResetForTests();
        engine::Assets::Reset();
    }

    // A new runtime on the same data folder, as a second run of the game.
    void Boot(const fs::path& assets) {
        rt.reset();
        scenes::RegisterAll();
        rt = std::make_unique<engine::Runtime>();
        engine::StartServices(*rt, engine::ServiceSetup()
                                       .Fresh()
                                       .Data(folder.path() / "data")
                                       .OpenPreferences()
                                       .Assets(assets)
                                       .Screen(1080, 1920));
    }

    // The start scene's single instances and shared panels, without its
    // loader: the tests load "Main" themselves.
    void LoadShared() {
        rt->LoadSceneNow("Start");
        if (engine::SceneObject* loader = Find("SceneLoader")) engine::DestroyImmediate(*loader);
    }
    void LoadMain() { rt->LoadSceneNow("Main"); }
    // Skips the first-run tutorial.
    void TutorialSeen() { engine::Preferences::SetInt("TutorialShowed", 1); }
    void Unlock(int level) { engine::Preferences::SetInt("Lock_" + std::to_string(level), 0); }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            rt->RunFrame(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    engine::SceneObject* Find(const std::string& path) { return scenes::FindByPath(*rt, path); }
    template <class T>
    T* Get() {
        auto all = rt->FindObjectsOfType<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    Game::LevelManager& Manager() { return *Game::LevelManager::Instance(); }
    GameBoard& Board() { return *Manager().GameBoard(); }
    Game::GamePlayPanel& Play() { return *Get<Game::GamePlayPanel>(); }
    int LevelNo() { return Manager().Level()->LevelNo(); }
    engine::Vector2Int Move(int index) {
        return (*Manager().Level()->Moves())[static_cast<std::size_t>(index)];
    }

    // A touch on the tile, as touch input delivers it.
    void Touch(engine::Vector2Int c) { Board().TouchTile(c); }
    // The coordinate of the glowing piece, or (-1, -1).
    engine::Vector2Int Hinted() {
        Piece* p = Board().HintingPiece();
        return p ? p->Coordinate() : engine::Vector2Int{-1, -1};
    }
    int Loads() { return static_cast<int>(engine::Preferences::GetInt("TOTAL_GAME_COUNT", 0)); }
    // Plays the stored solution (the moves after the first `from`).
    void Solve(int from = 0) {
        const auto& moves = *Manager().Level()->Moves();
        for (std::size_t i = static_cast<std::size_t>(from); i < moves.size(); ++i)
            Touch(moves[i]);
    }
};

} // namespace screens_test
