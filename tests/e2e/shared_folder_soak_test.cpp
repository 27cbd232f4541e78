// A soak of the game's own program, three copies at once on one data folder
// and one level book: two games played with random input (taps anywhere,
// keys, drags, and the hint followed in bursts, which solves levels) and an
// editor saving random designs under new numbers and play-testing them. The
// progress file is read over and over while they play: no level is ever
// locked again and no level's stars ever fall. Afterwards the star total is
// the sum of the levels' stars and the book holds every level the editor
// said it saved, with the pieces and moves it said.
//
// The input comes from one seed, printed; OBVERSE_SHARED_SOAK_SEED replays
// another and OBVERSE_SHARED_SOAK_STEPS plays longer. The runs are bounded by
// their scripts' frames, not by time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "levels/level_book_json.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/soak_expected_errors.h"
#include "tests/engine/storage_test_folder.h"

namespace {

namespace fs = std::filesystem;

std::string UnexpectedErrors(const std::string& errors) {
    std::string unexpected;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
        if (!e2e::IsExpectedSoakError(line)) unexpected += line + "\n";
    return unexpected;
}

unsigned EnvOr(const char* name, unsigned fallback) {
    const char* value = std::getenv(name);
    return value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

// The sanitizer build plays every frame ten times slower; it plays fewer.
#ifdef __SANITIZE_ADDRESS__
constexpr unsigned kSteps = 400;
#else
constexpr unsigned kSteps = 2000;
#endif

constexpr const char* kWorkspace = "EditorCanvas/Workspace";
const std::vector<std::string> kNames = {"game-a", "game-b", "editor"};

struct Script {
    std::mt19937 rng;
    std::string text;

    explicit Script(unsigned seed) : rng(seed) {}
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    int Between(int low, int high) { return low + Pick(high - low + 1); }
    Script& operator+=(const std::string& more) {
        text += more;
        return *this;
    }
    // Every run starts, marks itself ready and waits for the others, so all
    // three have read the folder before any of them writes.
    void Meet(const fs::path& home, const std::string& self) {
        text += "wait 3\nmark " + (home / (self + "-ready")).string() + "\n";
        for (const std::string& other : kNames)
            if (other != self) text += "wait-for " + (home / (other + "-ready")).string() + "\n";
    }
    void FollowHints(int count) {
        for (int i = 0; i < count; ++i)
            text += "key H\nframes 3\nfollow-hint\nframes 3\n";
    }
};

// A player's random hands: nothing in it can be refused, so the run always
// plays to its end.
std::string GameScript(unsigned seed, const fs::path& home, const std::string& self, int steps) {
    static const char* const keys[] = {"U",  "R",    "L",    "H",     "M",      "Escape", "Tab",
                                       "Up", "Down", "Left", "Right", "Return", "Space"};
    Script s(seed);
    s.Meet(home, self);
    for (int step = 0; step < steps; ++step) {
        const int roll = s.Pick(100);
        if (roll < 30) {
            s += fmt::format("tap {} {}\nframes {}\n", s.Pick(1080), s.Pick(1920), s.Between(1, 3));
        } else if (roll < 48) {
            s.FollowHints(s.Between(1, 8));
        } else if (roll < 60) {
            s += fmt::format("key {}\nframes {}\n", keys[s.Pick(std::size(keys))], s.Between(1, 4));
        } else if (roll < 64) {
            s += fmt::format("drag {} {} {} {}\n", s.Pick(1080), s.Pick(1920), s.Pick(1080),
                             s.Pick(1920));
        } else if (roll < 70) {
            s += fmt::format("wait {}\n", s.Between(1, 4));
        } else {
            s += fmt::format("frames {}\n", s.Between(1, 20));
        }
    }
    return s.text + "dump\n";
}

// A designer's random work: a new number each time (so no save asks before
// replacing), a few pieces placed or turned, saved, and now and then played
// and left again. Every save is followed by a dump once the book is written
// (the mark waits for the run's pending saves, and the frame after it tells
// the outcome), so its notice says whether the level was saved.
struct EditorPlan {
    std::string text;
    // For each dump of the run in order: the level number its save was
    // asked to store, or 0 for a dump that follows no save.
    std::vector<int> dumps;
};

EditorPlan EditorScript(unsigned seed, const fs::path& home, int steps) {
    Script s(seed);
    EditorPlan plan;
    s.Meet(home, "editor");
    std::vector<int> numbers;
    for (int n = 241; n <= 999; ++n)
        numbers.push_back(n);
    std::shuffle(numbers.begin(), numbers.end(), s.rng);
    for (int step = 0; step < steps && !numbers.empty(); step += 10) {
        const int n = numbers.back();
        numbers.pop_back();
        s += fmt::format("press {}/Header/LevelInput\nframes 2\n", kWorkspace);
        for (int i = 0; i < 4; ++i)
            s += "key Backspace\nframes 1\n";
        s += fmt::format("type {}\nframes 2\npress {}/Tabs/Design\nframes 2\n", n, kWorkspace);
        for (int i = s.Between(1, 6); i > 0; --i) {
            if (s.Pick(4) == 0)
                s += fmt::format("press {}/PiecePalette/{}\nframes 2\n", kWorkspace,
                                 s.Pick(2) ? "Flipped" : "Unflipped");
            const int ring = s.Pick(3);
            s += fmt::format("tap-tile {} {}\nframes 2\n", ring, ring == 0 ? 0 : s.Pick(6 * ring));
        }
        // Solve gives the design its moves. A board they cannot solve (or an
        // empty one, or one that starts solved) asks before it is saved:
        // Escape says no, and closes nothing else.
        s += fmt::format("press {0}/Tabs/Hint\nframes 2\npress {0}/MovesPanel/SolveButton\n"
                         "frames 2\npress {0}/Header/SaveButton\nframes 2\nkey Escape\nframes 2\n"
                         "mark {1}\nframes 1\ndump\n",
                         kWorkspace, (home / "editor-stored").string());
        plan.dumps.push_back(n);
        if (s.Pick(4) == 0) {
            // The play test, left by Escape once any panel it opened is shut.
            s += fmt::format("press {}/Header/PlayButton\nwait 3\ndump\n", kWorkspace);
            plan.dumps.push_back(0);
            s.FollowHints(s.Between(0, 6));
            s += "frames 130\nkey Escape\nframes 1\nwait 3\nkey Escape\nframes 1\nwait 1\n";
        }
    }
    plan.text = s.text + "dump\n";
    plan.dumps.push_back(0);
    return plan;
}

// The count a save's notice gives before a word ("3 pieces", "no moves").
std::size_t CountOf(const std::string& counts, const std::string& word) {
    const std::size_t at = counts.find(" " + word);
    if (at == std::string::npos) return 0;
    const std::size_t space = counts.rfind(' ', at - 1);
    const std::size_t from = space == std::string::npos ? 0 : space + 1;
    const std::string count = counts.substr(from, at - from);
    return count == "no" ? 0 : std::stoul(count);
}

std::size_t Size(const auto& list) {
    return list ? list->size() : 0;
}

// What the progress file held at one look: the unlocked levels and stars.
struct Progress {
    std::set<int> unlocked;
    std::map<int, int> stars;
    int total = 0; // the star total
};

std::optional<Progress> ReadProgress(const fs::path& file) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(storage_test::ReadAll(file));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    Progress p;
    for (const auto& [key, value] : document["ints"].items()) {
        if (key.starts_with("Lock_") && value == 0) p.unlocked.insert(std::stoi(key.substr(5)));
        if (key.starts_with("Star_")) p.stars[std::stoi(key.substr(5))] = value.get<int>();
        if (key == "Stars") p.total = value.get<int>();
    }
    return p;
}

TEST(SharedFolderSoak, TwoGamesAndAnEditorOnlyEverAddProgressAndLevels) {
    const unsigned seed = EnvOr("OBVERSE_SHARED_SOAK_SEED", 1);
    const int steps = static_cast<int>(EnvOr("OBVERSE_SHARED_SOAK_STEPS", kSteps));
    std::printf("shared folder soak: seed %u, %d steps a run\n", seed, steps);
    RecordProperty("seed", static_cast<int>(seed));

    storage_test::TempFolder home;
    const fs::path data = home / "data", assets = home / "assets";
    fs::create_directories(data);
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(fs::path(OBVERSE_SOURCE_DIR) / "assets"))
        fs::copy(entry.path(), assets / entry.path().filename());
    std::ofstream(data / "prefs.json") << nlohmann::json{
        {"version", 1}, {"ints", {{"TutorialShowed", 1}}}, {"strings", nlohmann::json::object()}};

    std::seed_seq seeds{seed};
    std::vector<unsigned> each(kNames.size());
    seeds.generate(each.begin(), each.end());
    e2e::ProgramRun gameA(home.path(), "game-a", GameScript(each[0], home.path(), "game-a", steps));
    e2e::ProgramRun gameB(home.path(), "game-b", GameScript(each[1], home.path(), "game-b", steps));
    const EditorPlan plan = EditorScript(each[2], home.path(), steps);
    e2e::ProgramRun editor(home.path(), "editor", plan.text, {"--editor"});

    // Every look at the file while they play: nothing it once held is lost.
    Progress best;
    int looks = 0;
    std::vector<std::string> losses;
    auto look = [&] {
        const std::optional<Progress> now = ReadProgress(data / "prefs.json");
        ASSERT_TRUE(now) << "the progress file was unreadable at look " << looks;
        ++looks;
        for (int n : best.unlocked)
            if (!now->unlocked.contains(n) && losses.size() < 10)
                losses.push_back(fmt::format("look {}: level {} locked again", looks, n));
        for (const auto& [n, stars] : best.stars) {
            auto it = now->stars.find(n);
            const int later = it == now->stars.end() ? 0 : it->second;
            if (later < stars && losses.size() < 10)
                losses.push_back(fmt::format("look {}: level {} fell from {} to {} stars", looks, n,
                                             stars, later));
        }
        best.unlocked.insert(now->unlocked.begin(), now->unlocked.end());
        for (const auto& [n, stars] : now->stars)
            best.stars[n] = std::max(best.stars[n], stars);
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!(gameA.Ended() && gameB.Ended() && editor.Ended()) &&
           std::chrono::steady_clock::now() < giveUp) {
        look();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    look();
    ASSERT_EQ(gameA.Finish(), 0) << gameA.Errors();
    ASSERT_EQ(gameB.Finish(), 0) << gameB.Errors();
    ASSERT_EQ(editor.Finish(), 0) << editor.Errors();
    // Nothing went wrong enough to be logged, but for a game refusing a
    // design the editor saved with touches that no longer solve it.
    EXPECT_EQ(UnexpectedErrors(gameA.Errors()), "");
    EXPECT_EQ(UnexpectedErrors(gameB.Errors()), "");
    EXPECT_EQ(editor.Errors(), "");
    for (const std::string& loss : losses)
        ADD_FAILURE() << loss << " (seed " << seed << ")";

    // What each save's notice said, once the book was written: saved, with
    // its counts, or not at all (an empty board's question, declined).
    std::map<int, std::string> saved;
    std::set<int> declined;
    int playTests = 0;
    std::vector<std::string> dumps;
    std::istringstream lines(editor.Output());
    for (std::string line; std::getline(lines, line);)
        dumps.push_back(line);
    ASSERT_EQ(dumps.size(), plan.dumps.size()) << "the editor's run left dumps out";
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        const nlohmann::json state = nlohmann::json::parse(dumps[i]);
        playTests += state["scene"] == "Main";
        const int n = plan.dumps[i];
        for (const auto& object : state["objects"]) {
            if (!object.contains("workspace")) continue;
            const nlohmann::json& workspace = object["workspace"];
            const std::string notice = workspace["notice"];
            EXPECT_FALSE(notice.starts_with("Storing") || notice.starts_with("Kept"))
                << "dump " << i << ": " << notice;
            if (n == 0) continue;
            EXPECT_EQ(workspace["level"], n) << "dump " << i << ": the number was not typed";
            const std::string said = fmt::format("Saved level {}: ", n);
            if (notice.starts_with(said))
                saved[n] = notice.substr(said.size());
            else
                declined.insert(n);
        }
    }
    EXPECT_FALSE(saved.empty()) << "the editor saved nothing: the soak proved little of its saves";
    const Levels book = LevelBookJson::Load(assets / "Levels.json");
    for (const auto& [n, counts] : saved) {
        const Level level = book.Item(n);
        ASSERT_EQ(level.LevelNo(), n)
            << "level " << n << " was saved (" << counts << ") and is gone (seed " << seed << ")";
        EXPECT_EQ(CountOf(counts, "piece"), Size(level.PieceDatas())) << "level " << n;
        EXPECT_EQ(CountOf(counts, "move"), Size(level.Moves())) << "level " << n;
    }
    for (int n : declined)
        EXPECT_NE(book.Item(n).LevelNo(), n) << "level " << n << " was declined and is stored";
    for (int n = 1; n <= 240; ++n)
        EXPECT_EQ(book.Item(n).LevelNo(), n) << "shipped level " << n;

    // A level solved in the book's run opened the one after it.
    const Progress last = *ReadProgress(data / "prefs.json");
    for (const auto& [n, stars] : last.stars)
        if (stars > 0 && n < 240) {
            EXPECT_TRUE(last.unlocked.contains(n + 1)) << "after level " << n;
        }
    EXPECT_TRUE(last.unlocked.contains(2)) << "the games solved nothing: the soak proved little";
    // Every rise of a level's stars reached the total.
    int sum = 0;
    for (const auto& [n, stars] : last.stars)
        sum += stars;
    EXPECT_EQ(last.total, sum);
    EXPECT_GT(playTests, 0) << "the editor never play-tested a level";
    std::printf("shared folder soak: %d looks at the progress, %zu levels open, %zu saved by the "
                "editor (%zu empty boards not saved), %d play tests\n",
                looks, last.unlocked.size(), saved.size(), declined.size(), playTests);
}

} // namespace
