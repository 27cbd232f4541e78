// The level manager on a real play board: loading, rating, recording, and the
// launch request of an editor play test.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <limits>

#include "board/board.h"
#include "board/game_board.h"
#include "board/piece.h"
#include "board/scene_fields.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_registry.h"
#include "engine/device/analytics.h"
#include "engine/platform/services.h"
#include "engine/render/camera.h"
#include "engine/storage/assets.h"
#include "engine/storage/preferences.h"
#include "levels/game_manager.h"
#include "levels/level_manager.h"
#include "levels/player.h"
#include "levels/pref_manager.h"
#include "levels/resource_manager.h"
#include "levels/scene_fields.h"
#include "tests/board/plain_templates.h"

namespace {

constexpr float kH = 0.4f;

// The play scene's core: a camera, a 3-cycle board, the player and the level
// manager, built the way the scenes build them.
void BuildPlay() {
    auto& camera = engine::SceneObject::Create("Main Camera");
    camera.transform().SetLocalPosition({0.f, 0.f, -10.f});
    camera.AddComponent<engine::Camera>();
    auto& boardObject = engine::SceneObject::Create("Board");
    auto& board = boardObject.AddComponent<GameBoard>();
    engine::SceneFields<Board>::SetCycles(board, 3);
    engine::SceneFields<Board>::SetCenterHeight(board, kH);
    engine::SceneFields<Board>::SetBoardTileTemplate(board, boardtest::PlainTileTemplate(kH));
    engine::SceneFields<GameBoard>::SetPieceTemplate(board, boardtest::PlainPieceTemplate());
    auto& player = engine::SceneObject::Create("Player").AddComponent<Game::Player>();
    auto& manager = engine::SceneObject::Create("LevelManager").AddComponent<Game::LevelManager>();
    engine::SceneFields<Game::LevelManager>::Wire(manager, &player, &board);
}

struct LevelManagerTest : ::testing::Test {
    engine::Runtime rt;
    engine::LogCapture log;
    // The process id keeps two runs of the suite on one machine apart.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        fmt::format("obverse-lm-{}-{}",
                    ::testing::UnitTest::GetInstance()->current_test_info()->name(), ::getpid());

    LevelManagerTest() {
        engine::Preferences::ResetForTests();
        std::filesystem::create_directories(folder);
        engine::StartServices(rt, engine::ServiceSetup().Fresh().Assets(folder));
        // Levels 1..8: three pieces solved by touching (1, 0) once, where a
        // touch of (1, 3) leaves them mixed; level 5 stores a longer solution.
        Levels& book = ResourceManager::LevelsScriptable();
        for (int n = 1; n <= 8; ++n) {
            std::vector<engine::Vector2Int> moves{{1, 0}};
            if (n == 5) moves = {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}};
            book.AddOrUpdateLevel(
                Level(n, std::vector<PieceData>{{{0, 0}, false}, {{1, 0}, false}, {{1, 3}, true}},
                      moves));
        }
        engine::SceneRegistry::Register("Main", BuildPlay);
    }
    ~LevelManagerTest() override {
        engine::SceneRegistry::Clear();
        engine::Assets::Reset();
        std::filesystem::remove_all(folder);
    }
    Game::LevelManager& Manager() { return *Game::LevelManager::Instance(); }
    GameBoard& Board() { return *Manager().GameBoard(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.RunFrame(1.f / 60);
    }
    void Touch(engine::Vector2Int c) { Board().TouchTile(c); }
};

} // namespace

TEST_F(LevelManagerTest, ANormalStartLoadsTheHighestUnlockedLevelAndCountsTheGame) {
    PrefManager::SetInt("Lock_3", 0);
    rt.LoadSceneNow("Main");
    EXPECT_EQ(Manager().Level()->LevelNo(), 3);
    EXPECT_EQ(Manager().GameType(), GameType::Normal);
    EXPECT_EQ(Manager().CurrentState(), Game::LevelManager::State::Playing);
    EXPECT_EQ(MyGame::GameManager::TOTAL_GAME_COUNT(), 1);
    Manager().LoadLevel(3); // a restart counts too
    EXPECT_EQ(MyGame::GameManager::TOTAL_GAME_COUNT(), 2);
    ASSERT_EQ(engine::Analytics::Events().size(), 2u);
    EXPECT_EQ(engine::Analytics::Events().back().name, "level_start");
    EXPECT_EQ(std::get<int>(engine::Analytics::Events().back().parameters.at("level_index")), 3);
}

TEST_F(LevelManagerTest, AnEditorPlayTestLoadsItsLevelEvenWhenLocked) {
    MyGame::GameManager::LoadGame({GameType::Editor, 7}, false);
    Frames(1);
    EXPECT_EQ(rt.ActiveSceneName(), "Main");
    EXPECT_EQ(Manager().Level()->LevelNo(), 7);
    EXPECT_TRUE(Manager().Level()->Locked());
    EXPECT_EQ(Manager().GameType(), GameType::Editor);
}

TEST_F(LevelManagerTest, SolvingRatesRecordsAndStopsTheBoardUntilTheNextLoad) {
    rt.LoadSceneNow("Main");
    std::vector<bool> results;
    auto token = Game::LevelManager::LevelResulted().Subscribe(
        [&](const std::shared_ptr<ILevel>& level, bool success) {
            results.push_back(success);
            // Progress is stored before anyone hears of the result.
            EXPECT_FALSE(ResourceManager::GetLevel(level->LevelNo() + 1)->Locked());
        });
    Touch({1, 0});
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Manager().RewardedStar(), 3);
    EXPECT_EQ(ResourceManager::Stars(), 3);
    EXPECT_EQ(PrefManager::GetInt("Star_1", 0), 3);
    EXPECT_FALSE(Board().Intractable);
    EXPECT_EQ(Manager().CurrentState(), Game::LevelManager::State::Playing);
    EXPECT_EQ(engine::Analytics::Events().back().name, "level_complete");
    EXPECT_EQ(log.DebugLines().back(), "Game Result:True");
    Touch({1, 0});
    EXPECT_EQ(Board().TouchCount, 1) << "the board ignores touches after the result";

    // A worse second attempt keeps the best but reports its own rating.
    Manager().LoadLevel(1);
    EXPECT_TRUE(Board().Intractable);
    Touch({1, 3});
    Touch({1, 3});
    Touch({1, 0});
    EXPECT_EQ(Manager().RewardedStar(), 1);
    EXPECT_EQ(PrefManager::GetInt("Star_1", 0), 3);
    EXPECT_EQ(ResourceManager::Stars(), 3);
    Game::LevelManager::LevelResulted().Unsubscribe(token);
}

TEST_F(LevelManagerTest, ContinuesAreCappedAndAMissingLevelKeepsTheCurrentOne) {
    rt.LoadSceneNow("Main");
    Manager().ContinueTheGame();
    Manager().ContinueTheGame();
    EXPECT_EQ(Manager().ContinueCount, 1);
    EXPECT_FALSE(Manager().AbleToContinue());
    Manager().LoadLevel(42);
    EXPECT_EQ(Manager().Level()->LevelNo(), 1);
    ASSERT_FALSE(log.ErrorLines().empty());
    EXPECT_EQ(log.ErrorLines().back(),
              "Level 42 can't be loaded: the level book has no level with that number");
}

TEST_F(LevelManagerTest, AnEmptyBookIsNamedAsEmpty) {
    rt.LoadSceneNow("Main");
    ::Levels& book = ResourceManager::LevelsScriptable();
    while (book.Count() > 0)
        book.RemoveLevel(book.StoredLevels().front().LevelNo());
    Manager().LoadLevel(1);
    ASSERT_FALSE(log.ErrorLines().empty());
    EXPECT_EQ(log.ErrorLines().back(),
              "Level 1 can't be loaded: the level book has no levels at all");
}

// A book that records one number twice plays the first record stored, counts
// and lists the level once, and says so in the log.
TEST_F(LevelManagerTest, ASecondRecordOfALevelIsIgnoredWithALogLine) {
    const std::vector<PieceData> first{{{0, 0}, false}, {{1, 0}, false}, {{1, 3}, true}};
    const std::vector<PieceData> second{{{0, 0}, true}, {{1, 1}, false}};
    const std::vector<engine::Vector2Int> solve{{1, 0}};
    ResourceManager::LevelsScriptable() = ::Levels(
        std::vector<Level>{Level(1, first, solve), Level(2, first, solve), Level(2, second, {}),
                           Level(3, first, solve), Level(2, second, {})});
    log.Clear();
    rt.LoadSceneNow("Main");
    EXPECT_EQ(log.ErrorLines(), std::vector<std::string>{"The level book holds 3 records of level "
                                                         "2: the first is played, the others "
                                                         "ignored"});
    EXPECT_EQ(ResourceManager::LevelCount(), 3u);
    std::vector<int> listed;
    for (const auto& level : ResourceManager::Levels())
        listed.push_back(level->LevelNo());
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ResourceManager::PositionOf(3), 2u);
    Manager().LoadLevel(2);
    EXPECT_EQ(*Manager().Level()->PieceDatas(), first);
}

// The hint and the stars go by the stored moves: a level whose moves cannot
// solve it is refused as it loads, and the level in play stays.
TEST_F(LevelManagerTest, ALevelWhoseStoredMovesDoNotSolveItIsRefused) {
    const std::vector<PieceData> pieces{{{0, 0}, false}, {{1, 0}, false}, {{1, 3}, true}};
    struct Case {
        const char* what;
        std::vector<PieceData> pieces;
        MoveList moves;
        std::optional<std::string> refusal; // none: it plays
    };
    const Case cases[] = {
        {"moves that leave it mixed", pieces, std::vector<engine::Vector2Int>{{1, 3}},
         "Level 4 can't be loaded: its stored moves do not solve it"},
        {"an even number of one touch", pieces, std::vector<engine::Vector2Int>{{1, 0}, {1, 0}},
         "Level 4 can't be loaded: its stored moves do not solve it"},
        {"no moves for a mixed board", pieces, std::vector<engine::Vector2Int>{},
         "Level 4 can't be loaded: its stored moves do not solve it"},
        {"a move on a tile without a piece", pieces, std::vector<engine::Vector2Int>{{2, 0}},
         "Level 4 can't be loaded: its stored move at (2, 0) touches no piece"},
        {"a move off the board", pieces, std::vector<engine::Vector2Int>{{1, 0}, {9, 0}},
         "Level 4 can't be loaded: its stored move at (9, 0) lies off the board"},
        {"two pieces on one tile",
         std::vector<PieceData>{{{0, 0}, false}, {{1, 0}, false}, {{1, 0}, true}},
         std::vector<engine::Vector2Int>{{1, 0}},
         "Level 4 can't be loaded: two of its pieces share a tile"},
        {"the shortest solution", pieces, std::vector<engine::Vector2Int>{{1, 0}}, std::nullopt},
        {"a longer one that solves", pieces,
         std::vector<engine::Vector2Int>{{1, 0}, {1, 3}, {1, 3}}, std::nullopt},
        {"no stored solution at all", pieces, std::nullopt, std::nullopt},
    };
    rt.LoadSceneNow("Main");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager::LevelsScriptable().AddOrUpdateLevel(Level(4, c.pieces, c.moves));
        Manager().LoadLevel(1);
        log.Clear();
        Manager().LoadLevel(4);
        if (c.refusal) {
            EXPECT_EQ(Manager().Level()->LevelNo(), 1);
            EXPECT_EQ(log.ErrorLines(), std::vector<std::string>{*c.refusal});
        } else {
            EXPECT_EQ(Manager().Level()->LevelNo(), 4);
            EXPECT_TRUE(log.ErrorLines().empty());
        }
    }
}

// Each level brings its board: the play board grows and shrinks to the rings
// the level names, keeping the tiles both share, and a level on a board the
// game does not play, or with a piece beyond its own board, is refused.
TEST_F(LevelManagerTest, TheBoardTakesTheSizeOfEachLevel) {
    const std::vector<PieceData> wide{{{0, 0}, false}, {{1, 0}, false}, {{5, 0}, true}};
    struct Case {
        int cycles;
        std::vector<PieceData> pieces;
        std::optional<std::string> refusal;
    } cases[] = {
        {6, wide, std::nullopt},
        {3, {{{2, 0}, false}, {{1, 0}, true}, {{0, 0}, true}}, std::nullopt},
        {5, wide, "Level 4 can't be loaded: its piece at (5, 0) lies off the board"},
        {7, wide,
         "Level 4 can't be loaded: its board of 7 rings is not one of the game's (3 to 6)"},
        {2,
         {{{0, 0}, true}, {{1, 0}, false}},
         "Level 4 can't be loaded: its board of 2 rings is not one of the game's (3 to 6)"},
    };
    rt.LoadSceneNow("Main");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycles);
        ResourceManager::LevelsScriptable().AddOrUpdateLevel(Level(
            4, c.pieces, std::vector<engine::Vector2Int>{c.pieces.back().coordinate}, c.cycles));
        Manager().LoadLevel(1);
        EXPECT_EQ(Board().Cycles(), 5);
        BoardTile* centre = Board().BoardTiles()[0];
        log.Clear();
        Manager().LoadLevel(4);
        if (c.refusal) {
            EXPECT_EQ(Manager().Level()->LevelNo(), 1);
            EXPECT_EQ(log.ErrorLines(), std::vector<std::string>{*c.refusal});
            continue;
        }
        EXPECT_EQ(Manager().Level()->LevelNo(), 4);
        EXPECT_EQ(Board().Cycles(), c.cycles);
        EXPECT_EQ(Board().BoardTiles().size(),
                  static_cast<std::size_t>(1 + 3 * c.cycles * (c.cycles - 1)));
        EXPECT_EQ(Board().BoardTiles()[0], centre) << "the shared tiles stay";
        Frames(2);
        Touch(c.pieces.back().coordinate);
        EXPECT_TRUE(Board().Result().value_or(false));
    }
}

// Stored numbers are whatever a file held: the ends of the 32-bit range pass
// through the progress store, the level manager and the board without a
// signed overflow (the sanitizer build stops at one) and come out saturated.
TEST_F(LevelManagerTest, ExtremeStoredNumbersSaturate) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> stored;
        int stars, star1, games; // after a load of level 1 solved with 3 stars
    };
    const std::vector<Case> cases = {
        {"a game count at the top", {{"TOTAL_GAME_COUNT", kMax}}, 3, 3, kMax},
        {"a star total at the top", {{"Stars", kMax}}, kMax, 3, 1},
        {"a star entry at the bottom", {{"Star_1", kMin}}, 3, 3, 1},
        {"a star entry at the top", {{"Star_1", kMax}, {"Stars", 5}}, 5, 3, 1},
        {"a total at the bottom", {{"Stars", kMin}}, kMin + 3, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Preferences::DeleteAll();
        for (const auto& [key, value] : c.stored)
            PrefManager::SetInt(key, value);
        rt.LoadSceneNow("Main");
        ASSERT_EQ(Manager().Level()->LevelNo(), 1);
        Touch({1, 0});
        EXPECT_EQ(ResourceManager::Stars(), c.stars);
        EXPECT_EQ(PrefManager::GetInt("Star_1", 0), c.star1);
        EXPECT_EQ(MyGame::GameManager::TOTAL_GAME_COUNT(), c.games);
    }
}

// The largest level number and a piece at the far end of the coordinate
// range: the one plays and records like any level, the other names no tile
// and its level is refused.
TEST_F(LevelManagerTest, TheLargestNumbersInTheBookDoNotOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Levels& book = ResourceManager::LevelsScriptable();
    book.AddOrUpdateLevel(
        Level(kMax, std::vector<PieceData>{{{0, 0}, false}, {{1, 0}, false}, {{1, 3}, true}},
              std::vector<engine::Vector2Int>{{1, 0}}));
    book.AddOrUpdateLevel(Level(9, std::vector<PieceData>{{{kMax, kMax}, false}, {{0, 0}, true}},
                                std::vector<engine::Vector2Int>{{0, 0}}));
    rt.LoadSceneNow("Main");
    Manager().LoadLevel(kMax);
    ASSERT_EQ(Manager().Level()->LevelNo(), kMax);
    Touch({1, 0});
    EXPECT_EQ(PrefManager::GetInt(fmt::format("Star_{}", kMax), 0), 3);
    EXPECT_EQ(ResourceManager::Stars(), 3);

    EXPECT_EQ(Board::GetTileIndex({kMax, kMax}), -1);
    EXPECT_EQ(Board::GetTileIndex({-kMax, 0}), -1);
    EXPECT_THROW((void)Board()[engine::Vector2Int(kMax, kMax)], engine::ArgumentOutOfRangeError);
    log.Clear();
    Manager().LoadLevel(9);
    EXPECT_EQ(Manager().Level()->LevelNo(), kMax) << "the far piece's level is refused";
    EXPECT_FALSE(log.ErrorLines().empty());
}

// Two copies of the game recording the same levels at the same moments: each
// record raises the total from the stars stored at that moment, so however
// the two interleave, no level's stars fall and the total is their sum.
TEST_F(LevelManagerTest, TwoProcessesRecordingLevelsKeepTheStarTotal) {
    constexpr int kLevels = 40;
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    auto record = [&] {
        engine::Preferences::Open(data);
        char start = 0;
        if (::read(go[0], &start, 1) != 1) return;
        // One star, then two, then three on every level, a frame each.
        for (int stars = 1; stars <= 3; ++stars)
            for (int n = 1; n <= kLevels; ++n) {
                ResourceManager::CompleteLevel(n, stars);
                engine::Preferences::FlushIfDirty();
            }
    };
    const pid_t other = ::fork();
    if (other == 0) {
        engine::Preferences::ResetForTests();
        record();
        engine::Preferences::Close();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    record();
    int status = -1;
    ::waitpid(other, &status, 0);
    ::close(go[0]);
    ::close(go[1]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    engine::Preferences::Close();
    engine::Preferences::Open(data);
    int wrong = 0;
    for (int n = 1; n <= kLevels; ++n)
        wrong += PrefManager::GetInt(fmt::format("Star_{}", n), 0) != 3;
    EXPECT_EQ(wrong, 0) << "levels without their three stars";
    EXPECT_EQ(ResourceManager::Stars(), 3 * kLevels);
}
