// The level in play outlives the run: touches, undo and redo, and a restart
// (one undoable step) come back on the next start, from the play screen as a
// player meets them; a solved level, a level changed since, and a saved
// state that is damaged start afresh, with the progress kept. The program
// itself killed with SIGKILL after two touches resumes them too.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include <fmt/format.h>

#include "levels/level_book_json.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/program_run.h"

namespace {

using e2e::Coord;
using e2e::GameSession;

constexpr const char* kUndo = "UI/GamePlayPanel/BottomBar/Undo";
constexpr const char* kRedo = "UI/GamePlayPanel/BottomBar/Redo";
constexpr const char* kRestart = "UI/GamePlayPanel/BottomBar/Restart";
constexpr const char* kMoves = "UI/GamePlayPanel/LevelPanel/Moves";

struct LevelInPlayTest : GameSession {
    using SideMap = std::map<std::pair<int, int>, bool>;
    SideMap SidesNow() const { return Sides(); }
    int Touches() const { return Board()["touchCount"].get<int>(); }
    // Level 12 (three moves), past the guide and the rating question.
    void StartOnLevel12() {
        seed = {{"TutorialShowed", 1}, {"Rated", 1}, {"Lock_12", 0}};
        StartToMain();
        ASSERT_EQ(LevelNo(), 12);
    }
    // Two touches of level 12's solution: not yet solved.
    void TwoTouches() {
        const auto moves = Moves();
        ASSERT_GE(moves.size(), 3u);
        TapTile(moves[0]);
        Frames(2);
        TapTile(moves[1]);
        Frames(2);
        ASSERT_EQ(Touches(), 2);
    }
    void Relaunch() {
        StartToMain();
        Wait(1.f);
    }
};

TEST_F(LevelInPlayTest, TwoTouchesOnLevel12ComeBackAfterARelaunchWithUndoAndRedo) {
    StartOnLevel12();
    const SideMap start = SidesNow();
    TapTile(Moves()[0]);
    Frames(2);
    const SideMap afterOne = SidesNow();
    TapTile(Moves()[1]);
    Frames(2);
    const SideMap afterTwo = SidesNow();

    Relaunch();
    EXPECT_EQ(LevelNo(), 12);
    EXPECT_EQ(Touches(), 2);
    EXPECT_TRUE(Text(kMoves).starts_with("Moves 2 ")) << Text(kMoves);
    EXPECT_EQ(SidesNow(), afterTwo);
    EXPECT_TRUE(Interactable(kUndo));
    EXPECT_FALSE(Interactable(kRedo));
    Press(kUndo);
    EXPECT_EQ(Touches(), 1);
    EXPECT_EQ(SidesNow(), afterOne);
    EXPECT_TRUE(Interactable(kRedo));

    // The undone touch waits for its redo across a relaunch too.
    Relaunch();
    EXPECT_EQ(SidesNow(), afterOne);
    ASSERT_TRUE(Interactable(kRedo));
    Press(kRedo);
    EXPECT_EQ(Touches(), 2);
    EXPECT_EQ(SidesNow(), afterTwo);
    Press(kUndo);
    Press(kUndo);
    EXPECT_EQ(SidesNow(), start);
    EXPECT_FALSE(Interactable(kUndo));
    // The last touch solves it, counted from the resumed two.
    Press(kRedo);
    Press(kRedo);
    TapTile(Moves()[2]);
    Frames(2);
    EXPECT_EQ(Board()["result"], true);
    EXPECT_EQ(Touches(), 3);
}

TEST_F(LevelInPlayTest, AHintedAttemptStaysHintedAcrossARelaunchAndARestartUndone) {
    StartOnLevel12();
    Press("UI/GamePlayPanel/BottomBar/Hint");
    Run("follow-hint\nframes 2\n");
    ASSERT_EQ(Touches(), 1);
    ASSERT_EQ(Board()["hinted"], true);
    Relaunch();
    EXPECT_EQ(Touches(), 1);
    EXPECT_EQ(Board()["hinted"], true) << "a relaunch earns no stars back";
    // A restart is a fresh attempt; undone, the hinted one comes back.
    Press(kRestart);
    EXPECT_EQ(Board()["hinted"], false);
    Relaunch();
    Press(kUndo);
    EXPECT_EQ(Touches(), 1);
    EXPECT_EQ(Board()["hinted"], true);
}

TEST_F(LevelInPlayTest, ASolvedLevelStartsClean) {
    StartOnLevel12();
    TwoTouches();
    TapTile(Moves()[2]);
    Frames(2);
    ASSERT_EQ(Board()["result"], true);
    // Closed before the card came: the next start is on the next level,
    // fresh, and the solved one is there to replay from its start.
    Relaunch();
    EXPECT_EQ(LevelNo(), 13);
    EXPECT_EQ(Touches(), 0);
    EXPECT_EQ(Pref("Star_12"), 3);
    Press("UI/GamePlayPanel/LevelPanel/Previous");
    Frames(30);
    EXPECT_EQ(LevelNo(), 12);
    EXPECT_EQ(Touches(), 0);
    EXPECT_FALSE(Interactable(kUndo));
}

TEST_F(LevelInPlayTest, ALevelWhoseRecordChangedSinceStartsClean) {
    UseScratchAssets();
    StartOnLevel12();
    TwoTouches();
    // A designer turns every piece of level 12 over meanwhile: its stored
    // solution still solves it, to the other side.
    {
        Levels book = LevelBookJson::Load(assets / "Levels.json");
        Level changed = book.Item(12);
        std::vector<PieceData> pieces = *changed.PieceDatas();
        for (PieceData& piece : pieces)
            piece.flip = !piece.flip;
        changed.SetPieceDatas(pieces);
        book.AddOrUpdateLevel(changed);
        std::ofstream(assets / "Levels.json") << book.ToJsonText();
    }
    Relaunch();
    EXPECT_EQ(LevelNo(), 12);
    EXPECT_EQ(Touches(), 0);
    EXPECT_FALSE(Interactable(kUndo));
    const auto lines = log.DebugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Level 12 has changed since it was played: it starts afresh"),
              lines.end());
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(LevelInPlayTest, RestartIsOneUndoableStepAndSurvivesARelaunch) {
    StartOnLevel12();
    EXPECT_FALSE(Interactable(kRestart)) << "nothing to restart";
    const SideMap start = SidesNow();
    TwoTouches();
    const SideMap afterTwo = SidesNow();
    const int games = Pref("TOTAL_GAME_COUNT");
    ASSERT_TRUE(Interactable(kRestart));
    Press(kRestart);
    Wait(0.5f);
    EXPECT_EQ(SidesNow(), start);
    EXPECT_EQ(Touches(), 0);
    EXPECT_TRUE(Text(kMoves).starts_with("Moves 0 ")) << Text(kMoves);
    EXPECT_EQ(Pref("TOTAL_GAME_COUNT"), games + 1) << "a new attempt";
    EXPECT_FALSE(Interactable(kRestart));
    ASSERT_TRUE(Interactable(kUndo));

    Relaunch();
    EXPECT_EQ(SidesNow(), start);
    ASSERT_TRUE(Interactable(kUndo));
    Press(kUndo);
    Wait(0.5f);
    EXPECT_EQ(SidesNow(), afterTwo);
    EXPECT_EQ(Touches(), 2);
    EXPECT_TRUE(Text(kMoves).starts_with("Moves 2 ")) << Text(kMoves);
    // Its undo history came back with it.
    Press(kUndo);
    Press(kUndo);
    EXPECT_EQ(SidesNow(), start);
    EXPECT_EQ(Touches(), 0);
    EXPECT_FALSE(Interactable(kUndo));
}

TEST_F(LevelInPlayTest, UndoIsOffWithNothingToUndo) {
    StartOnLevel12();
    EXPECT_FALSE(Interactable(kUndo));
    EXPECT_FALSE(Interactable(kRedo));
    // U does nothing while Undo is off.
    Run("key U\nframes 2\n");
    EXPECT_EQ(Touches(), 0);
    TapTile(Moves()[0]);
    Frames(2);
    EXPECT_TRUE(Interactable(kUndo));
    Press(kUndo);
    EXPECT_FALSE(Interactable(kUndo));
    EXPECT_TRUE(Interactable(kRedo));
    // Once the level is solved there is nothing to take back.
    Press(kRedo);
    TapTile(Moves()[1]);
    Frames(2);
    TapTile(Moves()[2]);
    Frames(2);
    ASSERT_EQ(Board()["result"], true);
    EXPECT_FALSE(Interactable(kUndo));
    EXPECT_FALSE(Interactable(kRedo));
}

TEST_F(LevelInPlayTest, TheDailyPuzzleAndAnEndlessLevelComeBackToo) {
    seed = {{"TutorialShowed", 1}, {"Rated", 1}};
    today = CalendarDate{2027, 1, 3};
    StartToMain();
    Game::LevelManager::Instance()->PlayDaily(*today);
    Frames(30);
    const std::string daily = Object("LevelManager")["level"]["title"];
    const Coord first = Moves()[0];
    TapTile(first);
    Frames(2);
    const SideMap dailySides = SidesNow();
    // A day later the puzzle played is still the one of its own day.
    today = CalendarDate{2027, 1, 4};
    Relaunch();
    EXPECT_EQ(Object("LevelManager")["level"]["source"], "daily");
    EXPECT_EQ(Object("LevelManager")["level"]["title"], daily);
    EXPECT_EQ(Touches(), 1);
    EXPECT_EQ(SidesNow(), dailySides);

    Game::LevelManager::Instance()->PlayEndless(EndlessDifficulty::Medium);
    Frames(30);
    Press("UI/GamePlayPanel/LevelPanel/Next"); // the second level of the run
    Frames(30);
    const std::string endless = Object("LevelManager")["level"]["title"];
    TapTile(Moves()[0]);
    Frames(2);
    const SideMap endlessSides = SidesNow();
    Relaunch();
    EXPECT_EQ(Object("LevelManager")["level"]["source"], "endless");
    EXPECT_EQ(Object("LevelManager")["level"]["title"], endless);
    EXPECT_EQ(Touches(), 1);
    EXPECT_EQ(SidesNow(), endlessSides);
}

// Saved states no game writes: each is logged once, forgotten, and the game
// starts on the player's level with the progress as it was.
struct DamagedLevelInPlay : LevelInPlayTest,
                            ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(DamagedLevelInPlay, IsIgnoredAndTheProgressKept) {
    std::filesystem::create_directories(DataFolder());
    std::ofstream(DataFolder() / "prefs.json") << nlohmann::json{
        {"version", 1},
        {"ints",
         {{"TutorialShowed", 1},
          {"Rated", 1},
          {"Lock_2", 0},
          {"Lock_3", 0},
          {"Star_1", 3},
          {"Star_2", 2},
          {"Stars", 5}}},
        {"strings",
         {{"LevelInPlay", GetParam().second}}}}.dump();
    StartToMain();
    EXPECT_EQ(LevelNo(), 3);
    EXPECT_EQ(Touches(), 0);
    EXPECT_EQ(Pref("Stars"), 5);
    EXPECT_EQ(Pref("Star_2"), 2);
    const auto errors = log.ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with(
        "The level in play could not be resumed: its saved state is damaged ("))
        << errors[0];
    EXPECT_TRUE(errors[0].ends_with("); it starts afresh and the progress is kept")) << errors[0];
    // Forgotten: the next start says nothing more.
    log.Clear();
    StartToMain();
    EXPECT_TRUE(log.ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Saved, DamagedLevelInPlay,
    ::testing::Values(
        std::pair{"NotJson", "{\"version\":1,"},
        std::pair{"NoSource", R"({"version":1,"level":12})"},
        std::pair{
            "UnknownSource",
            R"({"version":1,"source":"moon","pieces":"","sides":"","moves":0,"undo":[],"redo":[]})"},
        std::pair{"Newer", R"({"version":9,"source":"book","level":12})"},
        std::pair{
            "BadSide",
            R"({"version":1,"source":"book","level":12,"pieces":"x","sides":"01x","moves":0,"undo":[],"redo":[]})"},
        std::pair{
            "BadTouch",
            R"({"version":1,"source":"book","level":12,"pieces":"x","sides":"0","moves":0,"undo":[[1]],"redo":[]})"}),
    [](const auto& info) { return std::string(info.param.first); });

// A saved state that reads well but does not fit the level: a touch on a
// tile without a piece.
TEST_F(LevelInPlayTest, ASavedStateThatDoesNotFitItsLevelIsIgnored) {
    StartOnLevel12();
    TwoTouches();
    Frames(1);
    nlohmann::json kept = nlohmann::json::parse(engine::Preferences::GetString("LevelInPlay"));
    kept["undo"].push_back({4, 23});
    engine::Preferences::SetString("LevelInPlay", kept.dump());
    log.Clear();
    Relaunch();
    EXPECT_EQ(LevelNo(), 12);
    EXPECT_EQ(Touches(), 0);
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_EQ(log.ErrorLines()[0], "The level in play could not be resumed: its saved state does "
                                   "not fit Level 12; it starts afresh and the progress is kept");
}

// The real program, killed with SIGKILL once its two touches are on disk
// (saved off the frame, with no flush asked for), resumes them at its next
// start.
TEST(LevelInPlayProgram, TwoTouchesSurviveASigkill) {
    namespace fs = std::filesystem;
    storage_test::TempFolder home;
    fs::create_directories(home.path() / "data");
    fs::create_directories(home.path() / "assets");
    for (const auto& entry : fs::directory_iterator(fs::path(OBVERSE_SOURCE_DIR) / "assets"))
        fs::copy(entry.path(), home.path() / "assets" / entry.path().filename());
    const fs::path prefs = home.path() / "data" / "prefs.json";
    std::ofstream(prefs) << nlohmann::json{
        {"version", 1},
        {"ints", {{"TutorialShowed", 1}, {"Rated", 1}, {"Lock_12", 0}}},
        {"strings", nlohmann::json::object()}};
    const Levels book = LevelBookJson::Load(home.path() / "assets" / "Levels.json");
    const auto& moves = *book.Item(12).Moves();
    const std::string touches = fmt::format("tap-tile {} {}\nframes 2\ntap-tile {} {}\nframes 2\n",
                                            moves[0].x, moves[0].y, moves[1].x, moves[1].y);
    {
        e2e::ProgramRun first(home.path(), "first",
                              "wait 2\n" + touches + "wait-for " +
                                  (home.path() / "never").string() + "\n");
        // Until the file on disk holds the second touch.
        bool saved = false;
        for (int i = 0; i < 3000 && !saved && !first.Ended(); ++i) {
            try {
                const nlohmann::json file = nlohmann::json::parse(storage_test::ReadAll(prefs));
                const auto& strings = file["strings"];
                saved =
                    strings.contains("LevelInPlay") &&
                    nlohmann::json::parse(strings["LevelInPlay"].get<std::string>())["moves"] == 2;
            } catch (const nlohmann::json::exception&) {
            }
            if (!saved) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(saved) << first.Errors();
        ASSERT_FALSE(first.Ended());
    } // killed here, with SIGKILL
    e2e::ProgramRun second(home.path(), "second", "wait 2\ndump\n");
    ASSERT_EQ(second.Finish(), 0) << second.Errors();
    const nlohmann::json state = nlohmann::json::parse(second.Output());
    int level = 0, count = -1;
    for (const auto& o : state["objects"]) {
        if (o.contains("level") && o["level"].is_object()) level = o["level"]["no"].get<int>();
        if (o.contains("board")) count = o["board"]["touchCount"].get<int>();
    }
    EXPECT_EQ(level, 12);
    EXPECT_EQ(count, 2);
}

} // namespace
