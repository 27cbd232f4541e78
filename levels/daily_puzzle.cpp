// levels/daily_puzzle.cpp: the day's level, by the version of its day (see
// the header).
#include "levels/daily_puzzle.h"

#include <cstdint>

namespace DailyPuzzle {

int VersionOf(const CalendarDate& date) {
    return date.DayNumber() < VERSION_2_FROM.DayNumber() ? 1 : 2;
}

Level ForDate(const CalendarDate& date) {
    const int version = VersionOf(date);
    LevelSolver::SplitMix random{
        (std::uint64_t(version) << 40) +
        static_cast<std::uint64_t>(static_cast<std::int64_t>(date.DayNumber()))};
    GeneratedLevel made = LevelGenerator::Generate(
        random, BAND, version == 1 ? GeneratorSides::Unflipped : GeneratorSides::Either);
    return Level(1, std::move(made.pieces), std::move(made.moves));
}

} // namespace DailyPuzzle
