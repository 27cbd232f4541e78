// levels/daily_puzzle.cpp: the day's level, version 1 (see the header).
#include "levels/daily_puzzle.h"

#include <cstdint>

namespace DailyPuzzle {

Level ForDate(const CalendarDate& date) {
    LevelSolver::SplitMix random{
        (std::uint64_t{VERSION} << 40) +
        static_cast<std::uint64_t>(static_cast<std::int64_t>(date.DayNumber()))};
    GeneratedLevel made = LevelGenerator::Generate(random, BAND);
    return Level(1, std::move(made.pieces), std::move(made.moves));
}

} // namespace DailyPuzzle
