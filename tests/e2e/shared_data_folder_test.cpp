// The game's own program, several copies at once on one data folder and one
// level book, the way a designer works: the game open beside the editor, two
// games, two editors and a third program writing the book. The runs take
// turns through marker files (the runner's `mark` and `wait-for`), so each
// one holds a stale copy of what the others have written by the time it
// writes its own; afterwards every level any of them unlocked, every star
// any of them earned and every level any of them saved is on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "levels/level_book_json.h"
#include "tests/e2e/program_run.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;

struct Coord {
    int x, y;
};

constexpr const char* kWorkspace = "EditorCanvas/Workspace";

struct SharedDataFolder : ::testing::Test {
    storage_test::TempFolder home;
    fs::path data = home / "data";
    fs::path assets = home / "assets";
    fs::path book = assets / "Levels.json";
    Levels shipped;

    SharedDataFolder() {
        fs::create_directories(data);
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(fs::path(OBVERSE_SOURCE_DIR) / "assets"))
            fs::copy(entry.path(), assets / entry.path().filename());
        shipped = LevelBookJson::Load(book);
        // Past the first-run guide and the rating question, so the scripts
        // meet the play screen itself.
        std::ofstream(data / "prefs.json")
            << nlohmann::json{{"version", 1},
                              {"ints", {{"TutorialShowed", 1}, {"Rated", 1}}},
                              {"strings", nlohmann::json::object()}};
    }

    std::string Marker(const std::string& name) const { return (home / name).string(); }
    std::string Mark(const std::string& name) const { return "mark " + Marker(name) + "\n"; }
    std::string WaitFor(const std::string& name) const { return "wait-for " + Marker(name) + "\n"; }
    // Until the other side has marked `theirs`, having marked `mine`: from
    // here on, both have read the folder as it was at the start.
    std::string Meet(const std::string& mine, const std::string& theirs) const {
        return Mark(mine) + WaitFor(theirs);
    }

    static std::string TapTiles(const std::vector<Coord>& tiles) {
        std::string script;
        for (Coord c : tiles)
            script += fmt::format("tap-tile {} {}\nframes 2\n", c.x, c.y);
        return script;
    }
    // The shipped level `n` solved on the play screen, after `detour` (touches
    // that undo each other and only cost stars); the next level follows.
    std::string Solve(int n, const std::vector<Coord>& detour = {}) const {
        std::vector<Coord> moves;
        for (const auto& m : *shipped.Item(n).Moves())
            moves.push_back({m.x, m.y});
        return TapTiles(detour) + TapTiles(moves) +
               "wait 2\npress UI/LevelCompletePanel/Card/Next\nwait 1.5\n";
    }

    // The editor's start, and a level designed, scrambled, given its moves
    // and saved under `n`; `extra` pieces are placed after the design. A
    // level a player would be stuck on (it starts solved, or its moves no
    // longer solve it) is saved once the editor's question is answered yes.
    static std::string EditorStart() { return "wait 3\n"; }
    static std::string TypeNumber(int n) {
        std::string script = fmt::format("press {}/Header/LevelInput\nframes 2\n", kWorkspace);
        for (int i = 0; i < 4; ++i)
            script += "key Backspace\nframes 1\n";
        return script + fmt::format("type {}\nframes 2\n", n);
    }
    static std::string DesignAndSave(int n, const std::vector<Coord>& design,
                                     const std::vector<Coord>& scramble, bool broken = false) {
        return TypeNumber(n) + fmt::format("press {}/Tabs/Design\nframes 2\n", kWorkspace) +
               TapTiles(design) + fmt::format("press {}/Tabs/Play\nframes 2\n", kWorkspace) +
               TapTiles(scramble) + "frames 40\n" +
               fmt::format("press {0}/Tabs/Hint\nframes 2\n"
                           "press {0}/MovesPanel/AutoCalculateButton\nframes 2\n"
                           "press {0}/Header/SaveButton\nframes 2\n{1}",
                           kWorkspace,
                           broken
                               ? fmt::format("press {}/ConfirmPanel/Card/ConfirmButton\nframes 2\n",
                                             kWorkspace)
                               : "");
    }
    // A play test of the level on the editor's board, solved with the moves
    // it was saved with, and back to the editor.
    static std::string PlayTest(const std::vector<Coord>& moves) {
        return fmt::format("press {}/Header/PlayButton\nwait 3\n", kWorkspace) + TapTiles(moves) +
               "frames 130\nkey Escape\nframes 1\nwait 3\n";
    }

    // What the data folder and the book hold once every run has ended.
    nlohmann::json Prefs() const {
        return nlohmann::json::parse(storage_test::ReadAll(data / "prefs.json"))["ints"];
    }
    Levels Book() const { return LevelBookJson::Load(book); }

    void ExpectSolved(const nlohmann::json& ints, int first, int last) const {
        for (int n = first; n <= last; ++n) {
            EXPECT_EQ(ints.value(fmt::format("Star_{}", n), -1), 3) << "level " << n;
            EXPECT_EQ(ints.value(fmt::format("Lock_{}", n + 1), -1), 0) << "level " << n + 1;
        }
    }
    // The star total is the sum of the levels' stars: no earning was lost.
    static void ExpectStarTotalAdds(const nlohmann::json& ints) {
        int sum = 0;
        for (const auto& [key, value] : ints.items())
            if (key.starts_with("Star_")) sum += value.get<int>();
        EXPECT_EQ(ints.value("Stars", -1), sum) << ints.dump();
    }
    void ExpectShippedLevels(const Levels& onDisk) const {
        for (const Level& level : shipped.StoredLevels())
            EXPECT_EQ(onDisk.Item(level.LevelNo()), level) << "level " << level.LevelNo();
    }
};

// The design of the editor's play test: a gold board scrambled by four
// touches, so its saved moves are those four backwards.
const std::vector<Coord> kDesign{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3},
                                 {1, 4}, {1, 5}, {2, 0}, {2, 3}, {2, 6}};
const std::vector<Coord> kScramble{{1, 0}, {2, 6}, {1, 4}, {2, 3}};
const std::vector<Coord> kSolution{{2, 3}, {1, 4}, {2, 6}, {1, 0}};

TEST_F(SharedDataFolder, TheGameBesideTheEditorLosesNothing) {
    // The game solves three levels while the editor saves one; the editor
    // saves another, the game solves one more, and last the editor's play
    // test, on a map it read before any of the four, records nothing.
    e2e::ProgramRun game(home.path(), "game",
                         "wait 3\n" + Meet("game-ready", "editor-ready") + Solve(1) + Solve(2) +
                             Solve(3) + Mark("game-solved") + WaitFor("editor-saved") + Solve(4) +
                             Mark("game-done"));
    e2e::ProgramRun editor(home.path(), "editor",
                           EditorStart() + Meet("editor-ready", "game-ready") +
                               DesignAndSave(241, kDesign, kScramble) + WaitFor("game-solved") +
                               DesignAndSave(242, {{2, 9}}, {}, true) + Mark("editor-saved") +
                               WaitFor("game-done") + TypeNumber(241) + PlayTest(kSolution),
                           {"--editor"});
    ASSERT_EQ(game.Finish(), 0) << game.Errors();
    ASSERT_EQ(editor.Finish(), 0) << editor.Errors();

    const nlohmann::json ints = Prefs();
    ExpectSolved(ints, 1, 4);
    EXPECT_EQ(ints.value("Star_241", -1), -1) << "a play test keeps nothing in the progress";
    ExpectStarTotalAdds(ints);

    const Levels onDisk = Book();
    EXPECT_EQ(onDisk.Count(), shipped.Count() + 2);
    ExpectShippedLevels(onDisk);
    ASSERT_TRUE(onDisk.Item(241).PieceDatas() && onDisk.Item(242).PieceDatas());
    EXPECT_EQ(onDisk.Item(241).PieceDatas()->size(), kDesign.size());
    EXPECT_EQ(onDisk.Item(241).Moves()->size(), kSolution.size());
    EXPECT_EQ(onDisk.Item(242).PieceDatas()->size(), kDesign.size() + 1);
}

TEST_F(SharedDataFolder, TwoGamesKeepEachOthersProgress) {
    // Both start on level 1. Each in turn plays on what it read before the
    // other's last save: the first solves levels 1 and 2, the second level
    // 1 badly (one star, less than is stored), the first level 3, the
    // second levels 2 to 4.
    e2e::ProgramRun first(home.path(), "first",
                          "wait 3\n" + Meet("first-ready", "second-ready") + Solve(1) + Solve(2) +
                              Mark("first-solved") + WaitFor("second-solved") + Solve(3) +
                              Mark("first-done"));
    e2e::ProgramRun second(home.path(), "second",
                           "wait 3\n" + Meet("second-ready", "first-ready") +
                               WaitFor("first-solved") + Solve(1, {{1, 3}, {1, 3}}) +
                               Mark("second-solved") + WaitFor("first-done") + Solve(2) + Solve(3) +
                               Solve(4));
    ASSERT_EQ(first.Finish(), 0) << first.Errors();
    ASSERT_EQ(second.Finish(), 0) << second.Errors();

    const nlohmann::json ints = Prefs();
    ExpectSolved(ints, 1, 4);
    ExpectStarTotalAdds(ints);
    EXPECT_EQ(ints.value("Stars", -1), 12);
}

TEST_F(SharedDataFolder, TwoEditorsAndAnotherProgramKeepEachOthersLevels) {
    // Both editors read the book at the start. One saves 241; the other,
    // which has not seen it, saves 242; another program then writes 243 into
    // the file (without the lock, as any program may), unseen by both; the
    // second saves 245 and the first, which has seen none of the others, 244.
    e2e::ProgramRun one(home.path(), "one",
                        EditorStart() + Meet("one-ready", "two-ready") +
                            DesignAndSave(241, kDesign, kScramble) + Mark("one-saved") +
                            WaitFor("two-done") + DesignAndSave(244, {{2, 9}}, {}, true),
                        {"--editor"});
    e2e::ProgramRun two(home.path(), "two",
                        EditorStart() + Meet("two-ready", "one-ready") + WaitFor("one-saved") +
                            DesignAndSave(242, {{0, 0}, {1, 0}}, {{0, 0}}, true) +
                            Mark("two-saved") + WaitFor("outside-saved") +
                            DesignAndSave(245, {{2, 9}}, {}, true) + Mark("two-done"),
                        {"--editor"});

    // However slow the machine: the second editor marks or it ends (its own
    // wait for the first gives up in the end).
    while (!fs::exists(Marker("two-saved")) && !two.Ended())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(fs::exists(Marker("two-saved"))) << two.Errors();
    Levels outside = LevelBookJson::Load(book);
    outside.AddOrUpdateLevel(Level(243, std::vector<PieceData>{{{0, 0}, false}, {{1, 0}, true}},
                                   std::vector<engine::Vector2Int>{{1, 1}}));
    LevelBookJson::Save(book, outside);
    std::ofstream(Marker("outside-saved")).flush();

    ASSERT_EQ(one.Finish(), 0) << one.Errors();
    ASSERT_EQ(two.Finish(), 0) << two.Errors();
    const Levels onDisk = Book();
    ExpectShippedLevels(onDisk);
    EXPECT_EQ(onDisk.Count(), shipped.Count() + 5);
    for (int n : {241, 242, 243, 244, 245})
        EXPECT_EQ(onDisk.Item(n).LevelNo(), n) << "level " << n << " lost";
    EXPECT_EQ(onDisk.Item(242).PieceDatas()->size(), 2u);
    EXPECT_EQ(onDisk.Item(243).PieceDatas()->size(), 2u);
    EXPECT_EQ(onDisk.Item(244).PieceDatas()->size(), kDesign.size() + 1);
    EXPECT_EQ(onDisk.Item(245).PieceDatas()->size(), 3u);
}

} // namespace
