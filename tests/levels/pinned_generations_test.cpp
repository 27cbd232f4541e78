// The generated puzzles are a promise: the daily puzzle of a day is the same
// for every player and never changes once anyone may have seen it, and an
// endless run replays from its seed. These tests pin what the generator
// draws, month by month for the daily puzzle from 2026-01-05 to the week the
// board sizes begin to vary (2027-01-10), and run by run for endless play, as
// digests of the level codes. A change to the generator, the solver's
// tie-breaks, the random stream or the code format that redraws any of them
// fails here.
//
// Re-pinning must be rare and on purpose: a day a player has seen keeps its
// puzzle (a new procedure is a new version that takes over from a day no one
// has reached yet, see levels/daily_puzzle.h). Where a change is meant to
// redraw days no one has seen, or endless runs, the failure prints the new
// digest; copy it here in the same commit that says why.
#include "levels/calendar_date.h"
#include "levels/daily_puzzle.h"
#include "levels/endless_puzzle.h"
#include "levels/level_code.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// FNV-1a over the codes, each ended by a newline.
struct Digest {
    std::uint64_t value = 14695981039346656037ull;
    void Add(std::string_view text) {
        for (char c : text) {
            value ^= static_cast<unsigned char>(c);
            value *= 1099511628211ull;
        }
        value ^= '\n';
        value *= 1099511628211ull;
    }
    std::string Hex() const { return fmt::format("{:016x}", value); }
};

std::string DigestOfDays(const CalendarDate& from, const CalendarDate& to) {
    Digest digest;
    for (int n = from.DayNumber(); n <= to.DayNumber(); ++n)
        digest.Add(LevelCode::Encode(DailyPuzzle::ForDate(CalendarDate::FromDayNumber(n))));
    return digest.Hex();
}

TEST(PinnedDailyPuzzles, EveryDayFromJanuary2026KeepsItsPuzzle) {
    struct Month {
        CalendarDate from, to;
        const char* digest;
    } months[] = {
        {{2026, 1, 5}, {2026, 1, 31}, "9a24005638523bd1"},
        {{2026, 2, 1}, {2026, 2, 28}, "eadb20e142bc7122"},
        {{2026, 3, 1}, {2026, 3, 31}, "7453220048a0d758"},
        {{2026, 4, 1}, {2026, 4, 30}, "82bc8b247dfba8cd"},
        {{2026, 5, 1}, {2026, 5, 31}, "4a2ee6ed5a71360a"},
        {{2026, 6, 1}, {2026, 6, 30}, "4064fe24e728fb78"},
        {{2026, 7, 1}, {2026, 7, 31}, "2293d569f06d4022"},
        {{2026, 8, 1}, {2026, 8, 31}, "0aacd14710fb9d7c"},
        {{2026, 9, 1}, {2026, 9, 30}, "999a565069c0986e"},
        {{2026, 10, 1}, {2026, 10, 31}, "731bb0b07567014f"},
        {{2026, 11, 1}, {2026, 11, 30}, "2c203ad71da7012d"},
        {{2026, 12, 1}, {2026, 12, 31}, "06cdcabad4a6bf7e"},
        {{2027, 1, 1}, {2027, 1, 4}, "de9404d4d3023b63"},
        {{2027, 1, 5}, {2027, 1, 10}, "05124988d28c799a"},
    };
    for (const Month& month : months)
        EXPECT_EQ(DigestOfDays(month.from, month.to), month.digest)
            << "the daily puzzles from " << month.from.ToString() << " to " << month.to.ToString()
            << " changed";
}

TEST(PinnedEndlessRuns, EachDifficultyReplaysItsSeededRuns) {
    struct Run {
        EndlessDifficulty difficulty;
        std::uint64_t seed;
        const char* digest;
    } runs[] = {
        {EndlessDifficulty::Easy, 1, "fc8bf77dd92f03dd"},
        {EndlessDifficulty::Easy, 987654321, "80a4bc3f599115ee"},
        {EndlessDifficulty::Medium, 1, "cc03e2919fa93871"},
        {EndlessDifficulty::Medium, 987654321, "49669af06567d62a"},
        {EndlessDifficulty::Hard, 1, "14e0887c86522254"},
        {EndlessDifficulty::Hard, 987654321, "9238c32a855b493b"},
    };
    for (const Run& run : runs) {
        Digest digest;
        for (int i = 0; i < 25; ++i)
            digest.Add(LevelCode::Encode(EndlessPuzzle::Make(run.difficulty, run.seed, i)));
        EXPECT_EQ(digest.Hex(), run.digest)
            << EndlessPuzzle::NameOf(run.difficulty) << " run " << run.seed << " changed";
    }
}

} // namespace
