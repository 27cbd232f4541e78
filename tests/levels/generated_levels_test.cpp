// Tests of the generated levels: the daily puzzle over a year of days and
// endless play over a seeded run, each level checked as the level tool checks
// the book (on the board, one piece a tile, not solved at the start, its
// solution playing it to solved and proven shortest), in its band, symmetric
// and in one piece, and the same every time it is made.
#include "levels/calendar_date.h"
#include "levels/daily_puzzle.h"
#include "levels/endless_puzzle.h"
#include "levels/level_code.h"
#include "levels/level_geometry.h"
#include "levels/level_solver.h"

#include "engine/core/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using engine::Vector2Int;

int Turned(int tile, int sixths) {
    auto c = LevelGeometry::CoordinateAt(tile);
    return c.x == 0 ? 0 : LevelGeometry::TileIndex({c.x, (c.y + sixths * c.x) % (6 * c.x)});
}
int Mirrored(int tile) {
    auto c = LevelGeometry::CoordinateAt(tile);
    return c.x == 0 ? 0 : LevelGeometry::TileIndex({c.x, (6 * c.x - c.y) % (6 * c.x)});
}

// Whether some symmetry of the hexagon other than doing nothing maps the
// shape onto itself: a turn by one to five sixths, or one of six mirrors.
bool IsSymmetric(const std::vector<PieceData>& pieces) {
    std::set<int> shape;
    for (const PieceData& p : pieces)
        shape.insert(LevelGeometry::TileIndex(p.coordinate));
    auto maps = [&shape](auto move) {
        for (int t : shape)
            if (!shape.count(move(t))) return false;
        return true;
    };
    for (int k = 0; k < 6; ++k) {
        if (k > 0 && maps([k](int t) { return Turned(t, k); })) return true;
        if (maps([k](int t) { return Turned(Mirrored(t), k); })) return true;
    }
    return false;
}

bool IsConnected(const std::vector<PieceData>& pieces) {
    std::set<int> shape, seen{LevelGeometry::TileIndex(pieces.front().coordinate)};
    for (const PieceData& p : pieces)
        shape.insert(LevelGeometry::TileIndex(p.coordinate));
    std::vector<Vector2Int> todo{pieces.front().coordinate};
    while (!todo.empty()) {
        auto c = todo.back();
        todo.pop_back();
        for (auto n : LevelGeometry::Neighbours(c, 6))
            if (shape.count(LevelGeometry::TileIndex(n)) &&
                seen.insert(LevelGeometry::TileIndex(n)).second)
                todo.push_back(n);
    }
    return seen.size() == shape.size();
}

// Everything a generated level owes its band; the trace names the level.
void ExpectSound(const Level& level, const GeneratorBand& band) {
    ASSERT_TRUE(level.PieceDatas() && level.Moves());
    const auto& pieces = *level.PieceDatas();
    const auto& moves = *level.Moves();
    const int count = static_cast<int>(pieces.size());
    EXPECT_GE(count, band.minPieces);
    EXPECT_LE(count, band.maxPieces);
    std::set<int> tiles;
    for (const PieceData& p : pieces) {
        EXPECT_TRUE(LevelGeometry::IsOnBoard(p.coordinate, band.cycles));
        EXPECT_TRUE(tiles.insert(LevelGeometry::TileIndex(p.coordinate)).second);
    }
    EXPECT_FALSE(LevelSolver::IsUniform(pieces));
    EXPECT_EQ(level.Cycles(), band.cycles);
    EXPECT_TRUE(LevelSolver::IsUniform(LevelSolver::Play(pieces, moves, band.cycles)));
    auto shortest = LevelSolver::Solve(pieces, band.cycles);
    EXPECT_TRUE(shortest.minimal);
    EXPECT_EQ(shortest.moves.size(), moves.size());
    EXPECT_GE(static_cast<int>(moves.size()), band.minTouches);
    EXPECT_LE(static_cast<int>(moves.size()), band.maxTouches);
    EXPECT_TRUE(IsSymmetric(pieces));
    EXPECT_TRUE(IsConnected(pieces));
    // Every generated level can be passed on as a code.
    EXPECT_EQ(LevelCode::Decode(LevelCode::Encode(level)).PieceDatas(), level.PieceDatas());
}

TEST(DailyPuzzle, AYearOfDaysIsSoundInItsBandAndTheSameEachTime) {
    // From 2027-06-01: the year holds 29 February 2028.
    const int first = CalendarDate{2027, 6, 1}.DayNumber();
    std::set<std::string> codes;
    for (int n = first; n < first + 366; ++n) {
        const CalendarDate date = CalendarDate::FromDayNumber(n);
        SCOPED_TRACE(date.ToString());
        const Level level = DailyPuzzle::ForDate(date);
        EXPECT_EQ(level.LevelNo(), 1);
        ExpectSound(level, DailyPuzzle::BandOf(date));
        // One touch from solved is ruled out by the band itself.
        EXPECT_GE(DailyPuzzle::BandOf(date).minTouches, 2);
        EXPECT_EQ(DailyPuzzle::ForDate(date), level);
        EXPECT_TRUE(codes.insert(LevelCode::Encode(level)).second) << "a day repeats a level";
    }
}

// The procedure is versioned: these days must keep these levels. The last
// day was redrawn on purpose when the second version (levels that lean to
// neither side) took over from 2027-01-05; the days before it keep version 1.
TEST(DailyPuzzle, KnownDaysKeepTheirLevels) {
    struct Day {
        CalendarDate date;
        const char* code;
    } days[] = {
        {{2027, 1, 1}, "OB1-ZVQFTXEJTB9D12M11YRSM4220JGH879"},
        {{2027, 1, 4}, "OB1-ZZZZHRWFZZZZHD0KV3Z770040R900GGG00VN"},
        {{2027, 1, 5}, "OB1-FRH3ZZZX8N2M002SWGWM018C00A07N"},
        // A day no player had reached when the third version (the board by
        // weekday) took over from 2027-01-11: a Tuesday, four rings.
        {{2030, 12, 31}, "OB2-ATXEPVDPVMZ7G8013G9X"},
    };
    for (const Day& day : days)
        EXPECT_EQ(LevelCode::Encode(DailyPuzzle::ForDate(day.date)), day.code)
            << day.date.ToString();
}

// From 2027-01-11 (a Monday) the board grows through the week: three
// rings on Monday up to six on Sunday. Every day before keeps five.
TEST(DailyPuzzle, TheBoardGrowsThroughTheWeekFromTheThirdVersion) {
    const int monday = CalendarDate{2027, 1, 11}.DayNumber();
    const int rings[] = {3, 4, 4, 5, 5, 5, 6};
    for (int week = 0; week < 3; ++week)
        for (int d = 0; d < 7; ++d) {
            const CalendarDate date = CalendarDate::FromDayNumber(monday + 7 * week + d);
            SCOPED_TRACE(date.ToString());
            EXPECT_EQ(DailyPuzzle::VersionOf(date), 3);
            const Level level = DailyPuzzle::ForDate(date);
            EXPECT_EQ(level.Cycles(), rings[d]);
            ExpectSound(level, DailyPuzzle::BandOf(date));
        }
    for (int n = monday - 14; n < monday; ++n) {
        const CalendarDate date = CalendarDate::FromDayNumber(n);
        EXPECT_LT(DailyPuzzle::VersionOf(date), 3) << date.ToString();
        EXPECT_EQ(DailyPuzzle::ForDate(date).Cycles(), 5) << date.ToString();
    }
}

TEST(EndlessPuzzle, ASeededRunOfTwoHundredIsSoundAndReplays) {
    for (auto difficulty :
         {EndlessDifficulty::Easy, EndlessDifficulty::Medium, EndlessDifficulty::Hard}) {
        SCOPED_TRACE(std::string(EndlessPuzzle::NameOf(difficulty)));
        const GeneratorBand band = EndlessPuzzle::BandOf(difficulty);
        std::set<std::string> codes;
        for (int i = 0; i < 200; ++i) {
            SCOPED_TRACE(i);
            const Level level = EndlessPuzzle::Make(difficulty, 42, i);
            EXPECT_EQ(level.LevelNo(), i + 1);
            ExpectSound(level, band);
            codes.insert(LevelCode::Encode(level));
            if (i % 50 == 0) {
                EXPECT_EQ(EndlessPuzzle::Make(difficulty, 42, i), level);
            }
        }
        EXPECT_EQ(codes.size(), 200u) << "a run repeats a level";
        EXPECT_NE(EndlessPuzzle::Make(difficulty, 43, 0), EndlessPuzzle::Make(difficulty, 42, 0));
    }
}

// The side a level's shortest solution leads to: 0 unflipped, 1 flipped,
// 2 both (tied).
int ClosestSide(const Level& level) {
    auto shortest = LevelSolver::Solve(*level.PieceDatas(), level.Cycles());
    return shortest.tied ? 2 : shortest.finalFlip ? 1 : 0;
}

// Generated levels must not teach the player to aim for one side: the side
// is a coin drawn from the seed, and the level is kept only when that side
// is strictly the closer one. (Soundness, the proven shortest solution
// included, is checked by the tests above over the same kinds of runs.)
TEST(LevelGenerator, HalfTheLevelsAreShortestTowardsEachSide) {
    struct Run {
        const char* name;
        std::function<Level(int)> make;
    } runs[] = {
        {"daily",
         [](int i) {
             return DailyPuzzle::ForDate(
                 CalendarDate::FromDayNumber(DailyPuzzle::VERSION_2_FROM.DayNumber() + i));
         }},
        {"easy", [](int i) { return EndlessPuzzle::Make(EndlessDifficulty::Easy, 9, i); }},
        {"medium", [](int i) { return EndlessPuzzle::Make(EndlessDifficulty::Medium, 9, i); }},
        {"hard", [](int i) { return EndlessPuzzle::Make(EndlessDifficulty::Hard, 9, i); }},
    };
    constexpr int kLevels = 200;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        int sides[3] = {0, 0, 0};
        for (int i = 0; i < kLevels; ++i) {
            const Level level = run.make(i);
            const int side = ClosestSide(level);
            ++sides[side];
            // The stored solution leads to that very side, in as few touches
            // as the solver finds.
            auto end = LevelSolver::Play(*level.PieceDatas(), *level.Moves(), level.Cycles());
            ASSERT_TRUE(LevelSolver::IsUniform(end)) << i;
            EXPECT_EQ(end.front().flip, side == 1) << i;
            auto shortest = LevelSolver::Solve(*level.PieceDatas(), level.Cycles());
            EXPECT_TRUE(shortest.minimal) << i;
            EXPECT_EQ(shortest.moves.size(), level.Moves()->size()) << i;
        }
        EXPECT_EQ(sides[2], 0) << "a level is as short towards both sides";
        // A fair coin lands within 80 to 120 of 200 all but once in 250.
        EXPECT_GE(sides[1], 80);
        EXPECT_LE(sides[1], 120);
    }
}

// The days drawn before the second version keep leaning as players saw them.
TEST(DailyPuzzle, DaysBeforeTheSecondVersionKeepTheUnflippedSide) {
    const int last = DailyPuzzle::VERSION_2_FROM.DayNumber() - 1;
    EXPECT_EQ(DailyPuzzle::VersionOf(CalendarDate::FromDayNumber(last)), 1);
    EXPECT_EQ(DailyPuzzle::VersionOf(DailyPuzzle::VERSION_2_FROM), 2);
    for (int n = last - 40; n <= last; ++n)
        EXPECT_NE(ClosestSide(DailyPuzzle::ForDate(CalendarDate::FromDayNumber(n))), 1) << n;
}

TEST(EndlessPuzzle, DifficultiesRiseAndNamesReadBack) {
    auto easy = EndlessPuzzle::BandOf(EndlessDifficulty::Easy);
    auto medium = EndlessPuzzle::BandOf(EndlessDifficulty::Medium);
    auto hard = EndlessPuzzle::BandOf(EndlessDifficulty::Hard);
    EXPECT_LT(easy.maxTouches, medium.minTouches);
    EXPECT_LT(medium.maxTouches, hard.minTouches);
    for (auto d : {EndlessDifficulty::Easy, EndlessDifficulty::Medium, EndlessDifficulty::Hard})
        EXPECT_EQ(EndlessPuzzle::Parse(EndlessPuzzle::NameOf(d)), d);
    EXPECT_EQ(EndlessPuzzle::Parse("Hard"), std::nullopt);
}

TEST(LevelGenerator, RefusesABandNoLevelMeets) {
    LevelSolver::SplitMix random{1};
    for (GeneratorBand band :
         {GeneratorBand{5, 4, 10, 20}, GeneratorBand{3, 5, 30, 20}, GeneratorBand{3, 5, 10, 62},
          GeneratorBand{0, 5, 10, 20}, GeneratorBand{12, 14, 5, 10}})
        EXPECT_THROW(LevelGenerator::Generate(random, band), engine::InvalidArgumentError);
}

TEST(CalendarDate, DayNumbersAndTheTextForm) {
    struct Case {
        const char* text;
        int day;
    } cases[] = {{"1970-01-01", 0},      {"1969-12-31", -1},    {"2000-02-29", 11016},
                 {"2000-03-01", 11017},  {"2024-02-29", 19782}, {"2100-03-01", 47541},
                 {"0001-01-01", -719162}};
    for (const Case& c : cases) {
        auto date = CalendarDate::Parse(c.text);
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(date->DayNumber(), c.day) << c.text;
        EXPECT_EQ(CalendarDate::FromDayNumber(c.day), *date) << c.text;
        EXPECT_EQ(date->ToString(), c.text);
    }
    for (int n = -800; n < 800; ++n)
        EXPECT_EQ(CalendarDate::FromDayNumber(19000 + 37 * n).DayNumber(), 19000 + 37 * n);
    for (const char* bad :
         {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "27-01-01",
          "2027-1-01", "2027-01-01x", "2027/01/01", "0000-01-01", "2027-01-+1", ""})
        EXPECT_EQ(CalendarDate::Parse(bad), std::nullopt) << bad;
}

} // namespace
