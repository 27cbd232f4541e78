// Faults that must lose nothing, in the running game: the data folder stops
// taking writes while the player plays, and the level book is damaged at
// start. The game goes on, says what is wrong once, and keeps what it knows.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/device/device.h"
#include "engine/scene/frame_services.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "engine/testing/script_runner.h"
#include "levels/level_book_json.h"
#include "scenes/scenes.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;

struct Faults : ::testing::Test {
    storage_test::TempFolder root;
    fs::path data = root.path() / "data";
    fs::path assets = root.path() / "assets";
    engine::Runtime rt;
    engine::LogCapture log;
    std::ostringstream out;
    engine::ScriptRunner runner{rt, out};

    Faults() {
        fs::create_directories(data);
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(fs::path(OBVERSE_SOURCE_DIR) / "assets"))
            fs::copy(entry.path(), assets / entry.path().filename());
        scenes::RegisterAll();
        engine::Device::Reset();
        engine::Device::SetDataFolder(data);
        engine::Preferences::ResetForTests();
        engine::Preferences::Open(data);
        engine::Assets::Reset();
        engine::Assets::SetFolder(assets);
        engine::Screen::SetSize(1080, 1920);
        engine::InstallFrameServices(rt);
        engine::Log::SetDebugEnabled(false);
    }
    ~Faults() override { engine::Assets::Reset(); }

    nlohmann::json State() { return runner.State(); }
    nlohmann::json LevelOf(const nlohmann::json& state) {
        for (const auto& o : state["objects"])
            if (o.contains("level")) return o["level"];
        return nullptr;
    }
    void StartGame() {
        rt.LoadSceneNow("Start");
        runner.Wait(2.f);
    }
    void SolveCurrentLevel() {
        const nlohmann::json moves = LevelOf(State())["moves"];
        for (const auto& move : moves) {
            runner.RunText("tap-tile " + std::to_string(move[0].get<int>()) + " " +
                           std::to_string(move[1].get<int>()) + "\nwait 0.5\n");
        }
    }
};

} // namespace

TEST_F(Faults, AFolderThatStopsTakingWritesCostsOneErrorLineAndNoProgress) {
    StartGame();
    ASSERT_EQ(LevelOf(State())["no"], 1);
    runner.Wait(1.f);
    std::string before = storage_test::ReadAll(data / "prefs.json");
    storage_test::FrozenFolder frozen(data);
    if (!frozen.Freeze()) GTEST_SKIP() << "this machine cannot make a folder refuse writes";
    log.Clear();

    SolveCurrentLevel();
    runner.Wait(6.f); // the level complete panel counts down and level 2 loads
    EXPECT_EQ(LevelOf(State())["no"], 2) << "the game goes on";
    EXPECT_EQ(engine::Preferences::GetInt("Star_1", 0), 3) << "progress is kept in memory";
    EXPECT_EQ(engine::Preferences::GetInt("Lock_2", 1), 0);
    ASSERT_EQ(log.ErrorLines().size(), 1u) << "one clear line, not one per save";
    EXPECT_NE(log.ErrorLines()[0].find("prefs.json"), std::string::npos) << log.ErrorLines()[0];
    EXPECT_EQ(storage_test::ReadAll(data / "prefs.json"), before) << "nothing is torn";

    frozen.Thaw();
    runner.RunText("tap-tile 0 0\nwait 0.5\n"); // any change saves everything kept
    engine::Preferences::Close();
    engine::Preferences::Open(data);
    EXPECT_EQ(engine::Preferences::GetInt("Star_1", 0), 3);
    EXPECT_EQ(engine::Preferences::GetInt("Lock_2", 1), 0);
}

TEST_F(Faults, ADamagedLevelBookIsReportedAndNeverOverwritten) {
    const std::string damaged = R"({"_levels": [{"_pieceDatas": [{"coordinate": {"x": 0)";
    storage_test::WriteAll(assets / "Levels.json", damaged);
    StartGame();
    runner.Wait(1.f);
    EXPECT_EQ(rt.ActiveSceneName(), "Main") << "the game starts anyway";
    bool named = false;
    for (const auto& line : log.ErrorLines())
        if (line.find("Levels.json") != std::string::npos) named = true;
    EXPECT_TRUE(named) << "the error names the file";
    EXPECT_FALSE(engine::Assets::Save<Levels>("Levels")) << "a damaged book is never replaced";
    EXPECT_EQ(storage_test::ReadAll(assets / "Levels.json"), damaged);
}

TEST_F(Faults, ABookFromALaterVersionIsRefusedWithAClearMessage) {
    storage_test::WriteAll(assets / "Levels.json", R"({"version": 9, "_levels": []})");
    StartGame();
    bool said = false;
    for (const auto& line : log.ErrorLines())
        if (line.find("version") != std::string::npos &&
            line.find("Levels.json") != std::string::npos)
            said = true;
    EXPECT_TRUE(said);
    EXPECT_EQ(storage_test::ReadAll(assets / "Levels.json"), R"({"version": 9, "_levels": []})");
}
