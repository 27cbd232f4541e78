// The level editor by keys alone: the number typed into the field, the
// board's cursor placing, flipping and removing pieces in the Design tab
// (while the field is focused, the arrows and letters are the field's), and
// recording touches in the Play tab.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/game_board.h"
#include "editor/game_board.h"
#include "editor/moves_panel.h"
#include "editor/play_test_return.h"
#include "editor/ui_manager.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/platform/services.h"
#include "engine/script/script_runner.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "levels/game_manager.h"
#include "levels/level_manager.h"
#include "levels/level_solver.h"
#include "levels/levels.h"
#include "scenes/editor_scene.h"
#include "scenes/game_commands.h"
#include "scenes/scenes.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2Int;
using Coords = std::vector<Vector2Int>;

struct EditorKeyboard : ::testing::Test {
    storage_test::TempFolder data;
    storage_test::TempFolder assets;
    engine::Runtime rt;
    std::ostringstream out;
    engine::ScriptRunner runner{rt, out};

    EditorKeyboard() {
        for (const auto& entry : fs::directory_iterator(fs::path(OBVERSE_SOURCE_DIR) / "assets"))
            fs::copy(entry.path(), assets.path() / entry.path().filename());
        scenes::RegisterAll();
        engine::Preferences::ResetForTests();
        engine::Assets::Reset();
        engine::StartServices(rt, engine::ServiceSetup()
                                      .Data(data.path())
                                      .OpenPreferences()
                                      .Assets(assets.path())
                                      .Screen(1080, 1920));
    }
    ~EditorKeyboard() override {
        engine::Assets::Reset();
        engine::Preferences::ResetForTests();
    }

    void Run(const std::string& script) { runner.RunText(script); }
    // Plays frames until the scene is `name` and the loading cover is gone.
    void WaitForScene(const std::string& name) {
        for (int i = 0; i < 300 && rt.ActiveSceneName() != name; ++i)
            runner.Frames(1);
        ASSERT_EQ(rt.ActiveSceneName(), name);
        runner.Frames(30);
    }
    nlohmann::json Dumped(const char* field) {
        out.str("");
        Run("dump\n");
        const nlohmann::json state = nlohmann::json::parse(out.str());
        for (const auto& object : state["objects"])
            if (object.contains(field)) return object[field];
        return nullptr;
    }
    void TapTiles(const Coords& tiles) {
        for (Vector2Int c : tiles)
            Run("tap-tile " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nframes 2\n");
    }
    static Coords CoordsOf(const nlohmann::json& list) {
        Coords coords;
        for (const auto& c : list)
            coords.push_back({c[0].get<int>(), c[1].get<int>()});
        return coords;
    }
};

constexpr const char* kWorkspace = "EditorCanvas/Workspace";

TEST_F(EditorKeyboard, TheCursorDesignsAndPlaysALevel) {
    rt.LoadSceneNow(scenes::kEditorStartScene);
    WaitForScene(scenes::kEditorScene);
    ASSERT_EQ(Dumped("tab"), "Design");
    auto pieces = [] { return LevelEditor::UIManager::Instance()->Board()->PieceDatas(); };

    // Typing into the focused field: W is no step and digits are the field's.
    Run(fmt::format("press {}/Header/LevelInput\nframes 2\nkey W\ntype 61\nframes 1\n"
                    "key Return\nframes 2\n",
                    kWorkspace));
    EXPECT_EQ(LevelEditor::UIManager::Instance()->Level(), 61);
    EXPECT_FALSE(Dumped("cursor")["shown"].get<bool>());

    // Up shows the cursor on the centre, Return places a piece there; Up
    // and Return again place one on the tile above.
    Run("key Up\nframes 1\nkey Return\nframes 2\nkey Up\nframes 1\nkey Space\nframes 2\n");
    ASSERT_EQ(pieces().size(), 2u);
    EXPECT_EQ(Dumped("cursor")["x"], 1);

    Run(fmt::format("press {}/Tabs/Play\nframes 2\n", kWorkspace));
    ASSERT_EQ(Dumped("tab"), "Play");
    Run("key Down\nframes 1\nkey Return\nframes 40\n");
    EXPECT_EQ(CoordsOf(Dumped("editorBoard")["touches"]), (Coords{{1, 0}}));
}

} // namespace
