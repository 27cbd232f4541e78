// Progress: locks, best stars, the star total and the level to resume.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/runtime.h"
#include "engine/platform/services.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "levels/game_manager.h"
#include "levels/pref_manager.h"
#include "levels/resource_manager.h"
#include "tests/engine/storage_test_folder.h"

namespace {

// A book with the given level numbers, one piece each.
struct Progress : ::testing::Test {
    engine::Runtime rt;
    storage_test::TempFolder scratch;
    // Bound to the path inside scratch, so scratch has to be declared first: members are
    // initialised in declaration order.
    const std::filesystem::path& folder = scratch.path();

    Progress() {
        // Preferences are reached through static calls and are not owned by the fixture, so they
        // are cleared before the services start; otherwise progress from an earlier test could
        // show up here.
        engine::Preferences::ResetForTests();
        engine::StartServices(rt, engine::ServiceSetup().Fresh().Assets(folder));
    }
    // The body runs before the members are destroyed, so the assets are reset while the scratch
    // folder object still exists.
    ~Progress() override {
        engine::Preferences::ResetForTests();
        engine::Assets::Reset();
    }
    // Adds to the shared book and does not empty it first. A second call with new numbers extends
    // the book, and one with known numbers replaces those records.
    void Book(std::initializer_list<int> numbers) {
        Levels& book = ResourceManager::LevelsScriptable();
        for (int n : numbers) {
            Level level;
            level.SetLevelNo(n);
            level.SetPieceDatas(std::vector<PieceData>{{{0, 0}, false}});
            level.SetMoves(std::vector<engine::Vector2Int>{{0, 0}});
            book.AddOrUpdateLevel(level);
        }
    }
};

} // namespace

TEST_F(Progress, FreshInstallOpensLevelOneOnly) {
    Book({1, 2, 3});
    auto levels = ResourceManager::Levels();
    // Ends the test on a wrong size, before the indexing below could run past the end.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_FALSE(levels[0]->Locked());
    EXPECT_TRUE(levels[1]->Locked());
    EXPECT_TRUE(levels[2]->Locked());
    EXPECT_EQ(levels[2]->Star(), 0);
    EXPECT_EQ(ResourceManager::Stars(), 0);
    EXPECT_EQ(ResourceManager::TargetLevel(), 1);
}

TEST_F(Progress, CompletingKeepsTheBestAndAddsOnlyTheImprovement) {
    Book({1, 2, 3, 4});
    // Fetched before the level is solved, so the later checks show that this object follows the
    // stored progress and is no snapshot.
    auto level3 = ResourceManager::GetLevel(3);
    ResourceManager::CompleteLevel(3, 2);
    EXPECT_FALSE(ResourceManager::GetLevel(4)->Locked());
    EXPECT_EQ(ResourceManager::Stars(), 2);
    EXPECT_EQ(level3->Star(), 2) << "a level handed out earlier reads the new progress";
    // A weaker solve changes neither the best nor the total. The next one, with 3 stars, adds 3 -
    // 2 = 1, so the total goes from 2 to 3 and not to 6.
    ResourceManager::CompleteLevel(3, 1);
    EXPECT_EQ(ResourceManager::Stars(), 2);
    EXPECT_EQ(level3->Star(), 2);
    ResourceManager::CompleteLevel(3, 3);
    EXPECT_EQ(ResourceManager::Stars(), 3);
    EXPECT_EQ(level3->Star(), 3);
}

// The kept result of one level after a run of solves, each (stars, hinted).
TEST_F(Progress, TheBestResultIsKeptAndAHintedOneNeverLowersIt) {
    struct Solve {
        int stars;
        bool hinted;
    };
    // The solves run in the listed order; star, hinted and total are what must remain afterwards.
    // In the second case a hinted star is followed by an unhinted one: the mark goes away, but the
    // total stays 1 because no star was gained.
    struct Case {
        std::vector<Solve> solves;
        int star;
        bool hinted;
        int total;
    };
    const Case cases[] = {
        {{{1, true}}, 1, true, 1},
        {{{1, true}, {1, false}}, 1, false, 1}, // as many stars alone is better
        {{{1, false}, {1, true}}, 1, false, 1},
        {{{1, true}, {3, false}}, 3, false, 3},
        {{{3, false}, {1, true}}, 3, false, 3}, // a later hinted solve lowers nothing
        {{{2, false}, {1, true}, {1, true}}, 2, false, 2},
        {{{1, true}, {1, true}, {2, false}}, 2, false, 2},
    };
    for (const Case& c : cases) {
        // Clears the progress of the previous case. The book is not reset, but adding 1 and 2
        // again just replaces those records.
        engine::Preferences::ResetForTests();
        Book({1, 2});
        for (const Solve& solve : c.solves)
            ResourceManager::CompleteLevel(1, solve.stars, solve.hinted);
        auto level = ResourceManager::GetLevel(1);
        EXPECT_EQ(level->Star(), c.star) << c.solves.size() << " solves";
        EXPECT_EQ(level->Hinted(), c.hinted) << c.solves.size() << " solves";
        EXPECT_EQ(ResourceManager::Stars(), c.total);
    }
}

TEST_F(Progress, StarsFromBeforeHintsWereMarkedReadAsEarnedAlone) {
    Book({1, 2});
    // Writes the stored keys directly and leaves out Hinted_1; a missing mark must read as not
    // hinted. Solving level 2 then brings the total to 3 + 2 = 5.
    engine::Preferences::SetInt("Star_1", 3);
    engine::Preferences::SetInt("Stars", 3);
    EXPECT_FALSE(ResourceManager::GetLevel(1)->Hinted());
    // An unhinted solve writes no new key.
    ResourceManager::CompleteLevel(2, 2);
    EXPECT_FALSE(engine::Preferences::HasKey("Hinted_2"));
    EXPECT_FALSE(ResourceManager::GetLevel(2)->Hinted());
    EXPECT_EQ(ResourceManager::Stars(), 5);
}

TEST_F(Progress, AGapInTheNumberingUnlocksTheLevelBeyondIt) {
    // With 3 missing, the level after 2 is 4: unlocking and stepping go by the numbers in the
    // book, not by adding one. Solving 1 opens 2 and leaves 4 locked.
    Book({1, 2, 4});
    ResourceManager::CompleteLevel(1, 3);
    EXPECT_TRUE(ResourceManager::GetLevel(4)->Locked());
    ResourceManager::CompleteLevel(2, 3);
    EXPECT_FALSE(ResourceManager::GetLevel(4)->Locked());
    EXPECT_EQ(ResourceManager::TargetLevel(), 4);
    EXPECT_FALSE(engine::Preferences::HasKey("Lock_3"));
    EXPECT_EQ(ResourceManager::NextLevelNo(2), 4);
    EXPECT_EQ(ResourceManager::PreviousLevelNo(4), 2);
    // Both ends of the book answer with no number, so a caller must test the result before using
    // it.
    EXPECT_EQ(ResourceManager::NextLevelNo(4), std::nullopt);
    EXPECT_EQ(ResourceManager::PreviousLevelNo(1), std::nullopt);
    ResourceManager::CompleteLevel(4, 1);
    EXPECT_FALSE(engine::Preferences::HasKey("Lock_5")) << "the last level unlocks nothing";
}

TEST_F(Progress, OnlyTheValueOneLocks) {
    Book({1, 2, 3});
    // A stored 2 leaves level 3 open, while a stored 1 locks even level 1, which a fresh install
    // has open. The target is 3 although a lower level is locked.
    PrefManager::SetInt("Lock_3", 2);
    PrefManager::SetInt("Lock_1", 1);
    EXPECT_FALSE(ResourceManager::GetLevel(3)->Locked());
    EXPECT_TRUE(ResourceManager::GetLevel(1)->Locked());
    EXPECT_EQ(ResourceManager::TargetLevel(), 3);
}

TEST_F(Progress, AMissingLevelIsAbsent) {
    Book({1});
    // Here absence is a null pointer, not the empty record that the book's own lookup returns, so
    // callers must check before dereferencing.
    EXPECT_EQ(ResourceManager::GetLevel(9), nullptr);
    EXPECT_FALSE(ResourceManager::HasLevel(9));
    Levels& book = ResourceManager::LevelsScriptable();
    EXPECT_EQ(&book, &ResourceManager::LevelsScriptable()) << "one book per run";
}

TEST_F(Progress, CountersAndBools) {
    int raised = 0;
    MyGame::GameManager::TopScoreChanged().Subscribe([&](int) { ++raised; });
    // The first 5 raises the event. The equal 5 and the lower 3 leave the best score alone and
    // notify nobody, hence a count of 1.
    MyGame::GameManager::SetBEST_SCORE(5);
    MyGame::GameManager::SetBEST_SCORE(5);
    MyGame::GameManager::SetBEST_SCORE(3);
    EXPECT_EQ(MyGame::GameManager::BEST_SCORE(), 5);
    EXPECT_EQ(raised, 1);
    PrefManager::SetInt("k", 5);
    // The stored 5 does not read as true, and since the key exists the default of true is not
    // used. The default applies to the absent key below.
    EXPECT_FALSE(PrefManager::GetBool("k", true));
    EXPECT_TRUE(PrefManager::GetBool("absent", true));
    PrefManager::SetBool("b", true);
    EXPECT_EQ(PrefManager::GetInt("b", 0), 1);
}

TEST_F(Progress, LevelsAddedAfterASolvedOneOpenAtTheNextStart) {
    // The player solved every level of a book of 1, 2, 3 and 7; then levels
    // came into the gap and behind the last one.
    Book({1, 2, 3, 7});
    // Level 2 gets one star and the others three, 10 in total, so a level solved with less than
    // the best rating is part of the history too.
    for (int n : {1, 2, 3, 7})
        ResourceManager::CompleteLevel(n, n == 2 ? 1 : 3);
    Book({4, 5, 9});
    EXPECT_EQ(ResourceManager::TargetLevel(), 7) << "before: what the old book unlocked";
    const int stars = ResourceManager::Stars();

    // Counts the levels it opens: 4, which now follows the solved 3, and 9, which follows the
    // solved 7. Level 7 was open already.
    EXPECT_EQ(ResourceManager::UnlockLevelsAfterSolvedOnes(), 2);
    struct Case {
        int level;
        bool locked;
    };
    // 5 follows 4, which nobody solved yet.
    for (Case c : {Case{4, false}, Case{5, true}, Case{7, false}, Case{9, false}})
        EXPECT_EQ(ResourceManager::GetLevel(c.level)->Locked(), c.locked) << "level " << c.level;
    // The target moves from 7 to 9, the highest open level, even though 4 is open and unsolved.
    EXPECT_EQ(ResourceManager::TargetLevel(), 9);
    EXPECT_EQ(ResourceManager::Stars(), stars) << "no star is given for opening a level";
    EXPECT_EQ(ResourceManager::UnlockLevelsAfterSolvedOnes(), 0) << "once is enough";
}
