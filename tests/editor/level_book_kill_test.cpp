// The editor's save of the level book, killed at any moment, leaves the book
// file as it was before that save or as the save meant it, never torn: a
// child process saves the book in a loop through the engine's asset save and
// is killed with SIGKILL at seeded random moments; each time the file must
// load, with every level intact and the record being saved at the last
// version confirmed or the one after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/storage/assets.h"
#include "levels/level.h"
#include "levels/levels.h"
#include "tests/engine/kill_harness.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;
constexpr int kEdited = 241;

// Version v of the edited record: a long move list that names v in every
// entry, so a file mixing two saves could not pass for either.
Level Version(int v) {
    std::vector<engine::Vector2Int> moves;
    for (int i = 0; i < 2000; ++i)
        moves.push_back({v, i});
    return Level(kEdited, std::vector<PieceData>{{{0, 0}, v % 2 == 1}}, moves);
}

int VersionIn(const Levels& book) {
    const Level record = book.Item(kEdited);
    if (record.LevelNo() != kEdited) return 0;
    const auto& moves = *record.Moves();
    const int v = moves.front().x;
    EXPECT_EQ(record, Version(v)) << "the record of one save, whole";
    return v;
}

[[noreturn]] void SaveForever(const fs::path& folder, int confirmations) {
    engine::Assets::Reset();
    engine::Assets::SetFolder(folder);
    Levels& book = engine::Assets::Load<Levels>("Levels");
    int v = VersionIn(book);
    for (;;) {
        ++v;
        book.AddOrUpdateLevel(Version(v));
        if (!engine::Assets::Save<Levels>("Levels")) ::_exit(4);
        if (::write(confirmations, &v, sizeof v) != sizeof v) ::_exit(3);
    }
}

TEST(LevelBookKill, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewBook) {
    storage_test::TempFolder folder;
    fs::copy(fs::path(OBVERSE_SOURCE_DIR) / "assets" / "Levels.json", folder / "Levels.json");
    const std::size_t levels = [&] {
        const std::string text = storage_test::ReadAll(folder / "Levels.json");
        return Levels::FromJsonText(text, "Levels.json").Count() + 1;
    }();
    std::mt19937 random(61);
    int confirmed = 0;

    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_NO_FATAL_FAILURE(
            kill_harness::KillMidSave(random, 6, 3000, confirmed, [&](int confirmations) {
                SaveForever(folder.path(), confirmations);
            }));

        engine::LogCapture log;
        engine::Assets::Reset();
        engine::Assets::SetFolder(folder.path());
        const Levels& book = engine::Assets::Load<Levels>("Levels");
        EXPECT_FALSE(engine::Assets::IsDamaged("Levels"));
        EXPECT_TRUE(log.ErrorLines().empty());
        EXPECT_EQ(book.Count(), levels);
        const int loaded = VersionIn(book);
        EXPECT_TRUE(loaded == confirmed || loaded == confirmed + 1)
            << "loaded " << loaded << " after confirmed " << confirmed;
        for (const std::string& name : storage_test::Names(folder.path()))
            EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
        confirmed = loaded;
        engine::Assets::Reset();
    }
}

} // namespace
