// The daily puzzle and endless play as a player finds them from the play
// screen: today's puzzle one press away, titled with its day, marked once
// solved and counted in the streak; the card of recent days that plays an
// earlier one; endless levels named by difficulty with the seed that replays
// the run; and "Share", whose code opens the same level in another game.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/device/device.h"
#include "levels/daily_puzzle.h"
#include "levels/endless_puzzle.h"
#include "levels/level_book_json.h"
#include "levels/level_code.h"
#include "tests/e2e/game_session.h"

namespace {

using e2e::Coord;
using e2e::GameSession;

struct DailyAndSharing : GameSession {
    static constexpr const char* kTitle = "UI/GamePlayPanel/LevelPanel/LevelTitle";
    static constexpr const char* kChip = "UI/GamePlayPanel/LevelPanel/Daily";
    static constexpr const char* kDays = "UI/DailyPanel";
    static constexpr const char* kShare = "UI/GamePlayPanel/LevelPanel/MoreContent/Share";
    static constexpr CalendarDate kDay{2027, 3, 14};

    void OpenMore() {
        Press("UI/GamePlayPanel/LevelPanel/More");
        Wait(0.5f);
    }
    // "Share" in the play screen's "more" area; what it passed on.
    engine::Device::Shared Share() {
        if (!Object("UI/GamePlayPanel")["moreContent"].get<bool>()) OpenMore();
        const std::size_t before = engine::Device::Shares().size();
        Press(kShare);
        EXPECT_EQ(engine::Device::Shares().size(), before + 1);
        return engine::Device::Shares().empty() ? engine::Device::Shared{}
                                                : engine::Device::Shares().back();
    }
    std::string DayTile(int daysAgo) const {
        return std::string(kDays) + "/Card/Days/Day" + std::to_string(daysAgo) + "/Face";
    }
};

TEST_F(DailyAndSharing, TodaysPuzzleIsOnePressAwayAndSolvingItMarksTheDayAndTheStreak) {
    seed = {{"TutorialShowed", 1}, {"DailyStreak", 4}, {"DailyLastDay", kDay.DayNumber() - 1}};
    today = kDay;
    StartToMain();
    EXPECT_EQ(Text(std::string(kChip) + "/Caption"), "Daily\n4 days");
    EXPECT_FALSE(Shown(std::string(kChip) + "/Done"));

    Press(kChip);
    EXPECT_EQ(Source(), "daily");
    EXPECT_EQ(Text(kTitle), "Daily \u00b7 14 Mar 2027");
    EXPECT_EQ(Moves(), MovesOf(DailyPuzzle::ForDate(kDay)));
    // Already on today's, the same press offers the days before instead.
    Press(kChip);
    ASSERT_GE(Until(kDays, "Show"), 0);
    EXPECT_EQ(Text(DayTile(0) + "/Date"), "Today");
    Press(std::string(kDays) + "/Card/Close");
    ASSERT_GE(Until(kDays, ""), 0);

    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    EXPECT_EQ(Text("UI/LevelCompletePanel/Card/Title"), "Daily \u00b7 14 Mar 2027");
    EXPECT_EQ(Pref("DailyStar_20270314"), 3);
    EXPECT_EQ(Pref("DailyStreak"), 5);
    EXPECT_EQ(Pref("Stars"), -1);
    EXPECT_EQ(Text(std::string(kChip) + "/Caption"), "Daily\n5 days");
    EXPECT_TRUE(Shown(std::string(kChip) + "/Done"));

    // Back in the book the chip keeps the mark.
    Press("UI/LevelCompletePanel/Card/Next");
    ASSERT_GE(Until(kComplete, ""), 0);
    EXPECT_EQ(Source(), "book");
    EXPECT_TRUE(Shown(std::string(kChip) + "/Done"));
    EXPECT_EQ(Object(kChip)["daily"]["streak"], 5);
}

TEST_F(DailyAndSharing, TheCardOfRecentDaysPlaysAnEarlierDayAndKeepsItsStars) {
    seed = {{"TutorialShowed", 1}, {"DailyStar_20270312", 2}};
    today = kDay;
    StartToMain();
    OpenMore();
    Press("UI/GamePlayPanel/LevelPanel/MoreContent/MoreLevels");
    ASSERT_GE(Until("UI/PlayMorePanel", "Show"), 0);
    Press("UI/PlayMorePanel/Card/Daily");
    ASSERT_GE(Until(kDays, "Show"), 0);
    EXPECT_EQ(Text(std::string(kDays) + "/Card/Streak"), "Solve one each day for a streak");
    // Thirty days, today first, each with its own stars.
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(Shown(DayTile(i))) << i;
    EXPECT_FALSE(Shown(DayTile(30)));
    EXPECT_EQ(Text(DayTile(2) + "/Date"), "12 Mar");
    EXPECT_EQ(Object(DayTile(2))["day"]["stars"], 2);
    EXPECT_EQ(Object(DayTile(29))["day"]["date"], "2027-02-13");

    Press(DayTile(5));
    ASSERT_GE(Until(kDays, ""), 0);
    EXPECT_EQ(Source(), "daily");
    EXPECT_EQ(Text(kTitle), "Daily \u00b7 9 Mar 2027");
    const CalendarDate earlier{2027, 3, 9};
    EXPECT_EQ(Moves(), MovesOf(DailyPuzzle::ForDate(earlier)));
    PlaySolution();
    ASSERT_GE(Until(kComplete, "Show"), 0);
    EXPECT_EQ(Pref("DailyStar_20270309"), 3);
    // An earlier day is no puzzle of today's: the chip stays unmarked.
    EXPECT_FALSE(Shown(std::string(kChip) + "/Done"));
}

TEST_F(DailyAndSharing, EndlessLevelsNameTheirDifficultyAndTheSeedThatReplaysTheRun) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    OpenMore();
    Press("UI/GamePlayPanel/LevelPanel/MoreContent/MoreLevels");
    ASSERT_GE(Until("UI/PlayMorePanel", "Show"), 0);
    Press("UI/PlayMorePanel/Card/Endless");
    ASSERT_GE(Until("UI/EndlessPanel", "Show"), 0);
    Press("UI/EndlessPanel/Card/Hard");
    ASSERT_GE(Until("UI/EndlessPanel", ""), 0);
    EXPECT_EQ(Text(kTitle), "Endless \u00b7 Hard 1");
    // The game's own seed starts its first run.
    const std::uint64_t runSeed = engine::Random::StartSeed();
    EXPECT_EQ(Text("UI/GamePlayPanel/LevelPanel/LevelNote"), fmt::format("Seed {}", runSeed));
    EXPECT_EQ(Moves(), MovesOf(EndlessPuzzle::Make(EndlessDifficulty::Hard, runSeed, 0)));
    Press("UI/GamePlayPanel/LevelPanel/Next");
    EXPECT_EQ(Text(kTitle), "Endless \u00b7 Hard 2");
    EXPECT_EQ(Moves(), MovesOf(EndlessPuzzle::Make(EndlessDifficulty::Hard, runSeed, 1)));

    // A book level has no seed to show.
    Press("UI/GamePlayPanel/BottomBar/Levels");
    ASSERT_GE(Until("UI/LevelsPanel", "Show"), 0);
    Press("UI/LevelsPanel/Grid/Level1");
    ASSERT_GE(Until("UI/LevelsPanel", ""), 0);
    EXPECT_EQ(Text(kTitle), "Level 1");
    EXPECT_EQ(Text("UI/GamePlayPanel/LevelPanel/LevelNote"), "");
}

// The program started with --code plays the level, and dumps its moves.
std::string CodeLaunchDump(const std::string& code, const CalendarDate& day) {
    const std::string command = fmt::format("'{}' --headless --frames 5 --code '{}' --date {} 2>&1",
                                            OBVERSE_PROGRAM, code, day.ToString());
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

TEST_F(DailyAndSharing, ShareGivesTheCodeOfTheLevelInPlayWhichPlaysTheSameLevel) {
    seed = {{"TutorialShowed", 1}, {"Lock_2", 0}, {"Lock_3", 0}};
    today = kDay;
    StartToMain();
    ASSERT_EQ(LevelNo(), 3);
    const auto book = LevelBookJson::Load(assets / "Levels.json");
    engine::Device::Shared shared = Share();
    EXPECT_EQ(shared.text, "Obverse, Level 3: " + LevelCode::Encode(book.Item(3)));
    // The desktop has no page to link to: the code goes to the clipboard.
    EXPECT_EQ(shared.url, "");
    EXPECT_FALSE(shared.sheet);
    EXPECT_EQ(engine::Device::ClipboardText(), shared.text);
    EXPECT_EQ(Text(std::string(kShare) + "/Caption"), "Copied");

    // Today's daily puzzle, shared and opened by code elsewhere.
    Wait(2.5f);
    EXPECT_EQ(Text(std::string(kShare) + "/Caption"), "Share");
    OpenMore(); // closes it again
    Press(kChip);
    ASSERT_EQ(Source(), "daily");
    const auto dailyMoves = Moves();
    shared = Share();
    const std::string code = Object(kShare)["shared"]["code"];
    EXPECT_EQ(shared.text, "Obverse, Daily \u00b7 14 Mar 2027: " + code);
    EXPECT_EQ(code, LevelCode::Encode(DailyPuzzle::ForDate(kDay)));
    std::string dump = CodeLaunchDump(code, kDay);
    const auto at = dump.rfind("{\"frame\"");
    ASSERT_NE(at, std::string::npos) << dump;
    const nlohmann::json state = nlohmann::json::parse(dump.substr(at));
    nlohmann::json level;
    for (const auto& o : state["objects"])
        if (o["path"] == "LevelManager") level = o["level"];
    EXPECT_EQ(level["source"], "code");
    std::vector<Coord> moves;
    for (const auto& m : level["moves"])
        moves.push_back({m[0].get<int>(), m[1].get<int>()});
    EXPECT_EQ(moves, dailyMoves);
}

} // namespace
