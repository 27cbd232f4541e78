// Faults that must lose nothing, in the running game: the data folder stops
// taking writes while the player plays, and the level book is damaged at
// start. The game goes on, says what is wrong once, and keeps what it knows.
#include <gtest/gtest.h>

#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "levels/levels.h"
#include "tests/e2e/game_session.h"

namespace {

struct Faults : e2e::GameSession {
    Faults() {
        UseScratchAssets();
        engine::Log::SetDebugEnabled(false);
    }
    void PlayCurrentLevel() {
        for (e2e::Coord c : Moves()) {
            TapTile(c);
            Wait(0.5f);
        }
    }
    bool ErrorMentions(std::initializer_list<const char*> words) const {
        for (const auto& line : log.ErrorLines()) {
            bool all = true;
            for (const char* w : words)
                all = all && line.find(w) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

} // namespace

TEST_F(Faults, AFolderThatStopsTakingWritesCostsOneErrorLineAndNoProgress) {
    StartToMain();
    ASSERT_EQ(LevelNo(), 1);
    Wait(1.f);
    engine::Preferences::FlushIfDirty();
    std::string before = storage_test::ReadAll(DataFolder() / "prefs.json");
    storage_test::FrozenFolder frozen(DataFolder());
    if (!frozen.Freeze()) GTEST_SKIP() << "this machine cannot make a folder refuse writes";
    log.Clear();

    PlayCurrentLevel();
    Wait(6.f);                           // the level complete panel counts down and level 2 loads
    engine::Preferences::FlushIfDirty(); // the writer's last attempt is in
    EXPECT_EQ(LevelNo(), 2) << "the game goes on";
    EXPECT_EQ(engine::Preferences::GetInt("Star_1", 0), 3) << "progress is kept in memory";
    EXPECT_EQ(engine::Preferences::GetInt("Lock_2", 1), 0);
    ASSERT_EQ(log.ErrorLines().size(), 1u) << "one clear line, not one per save";
    EXPECT_TRUE(ErrorMentions({"prefs.json"})) << log.ErrorLines()[0];
    EXPECT_EQ(storage_test::ReadAll(DataFolder() / "prefs.json"), before) << "nothing is torn";

    frozen.Thaw();
    engine::Preferences::Close(); // the next save writes everything kept
    engine::Preferences::Open(DataFolder());
    EXPECT_EQ(engine::Preferences::GetInt("Star_1", 0), 3);
    EXPECT_EQ(engine::Preferences::GetInt("Lock_2", 1), 0);
}

TEST_F(Faults, ADamagedLevelBookIsReportedAndNeverOverwritten) {
    const std::string damaged = R"({"_levels": [{"_pieceDatas": [{"coordinate": {"x": 0)";
    storage_test::WriteAll(assets / "Levels.json", damaged);
    Start();
    Wait(3.f);
    EXPECT_EQ(Scene(), "Main") << "the game starts anyway";
    EXPECT_TRUE(ErrorMentions({"Levels.json"})) << "the error names the file";
    EXPECT_FALSE(engine::Assets::Save<Levels>("Levels")) << "a damaged book is never replaced";
    EXPECT_EQ(storage_test::ReadAll(assets / "Levels.json"), damaged);
}

TEST_F(Faults, ABookFromALaterVersionIsRefusedWithAClearMessage) {
    const std::string later = R"({"version": 9, "_levels": []})";
    storage_test::WriteAll(assets / "Levels.json", later);
    Start();
    Wait(2.f);
    EXPECT_TRUE(ErrorMentions({"Levels.json", "version"}));
    EXPECT_EQ(storage_test::ReadAll(assets / "Levels.json"), later);
}
