// levels/daily_puzzle.cpp: the day's level, by the version of its day (see
// the header).
#include "levels/daily_puzzle.h"

#include <cstdint>

namespace DailyPuzzle {

int VersionOf(const CalendarDate& date) {
    if (date.DayNumber() < VERSION_2_FROM.DayNumber()) return 1;
    return date.DayNumber() < VERSION_3_FROM.DayNumber() ? 2 : 3;
}

GeneratorBand BandOf(const CalendarDate& date) {
    if (VersionOf(date) < 3) return BAND;
    // Day 0, 1970-01-01, was a Thursday: Monday is 0 here.
    const int weekday = static_cast<int>(((date.DayNumber() + 3) % 7 + 7) % 7);
    // Monday to Sunday: a quick small board, then larger and longer ones.
    constexpr GeneratorBand kWeek[] = {
        {4, 6, 10, 19, 3},  {5, 8, 18, 37, 4},  {5, 8, 18, 37, 4},  {6, 10, 25, 61, 5},
        {6, 10, 25, 61, 5}, {6, 10, 25, 61, 5}, {8, 12, 40, 91, 6},
    };
    return kWeek[weekday];
}

Level ForDate(const CalendarDate& date) {
    const int version = VersionOf(date);
    LevelSolver::SplitMix random{
        (std::uint64_t(version) << 40) +
        static_cast<std::uint64_t>(static_cast<std::int64_t>(date.DayNumber()))};
    const GeneratorBand band = BandOf(date);
    GeneratedLevel made = LevelGenerator::Generate(
        random, band, version == 1 ? GeneratorSides::Unflipped : GeneratorSides::Either);
    return Level(1, std::move(made.pieces), std::move(made.moves), band.cycles);
}

} // namespace DailyPuzzle
