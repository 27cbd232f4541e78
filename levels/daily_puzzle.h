// levels/daily_puzzle.h: DailyPuzzle, one level for each day of the calendar,
// the same for every player on that day, made from the date alone: no network,
// no list kept anywhere.
//
// Version 1 of the procedure, which must never change once players have seen
// its levels (a change is a new version):
//   1. n = the day's number, days since 1970-01-01.
//   2. A LevelSolver::SplitMix is started at state 2^40 * VERSION + n.
//   3. LevelGenerator::Generate draws from it, in the band BAND: a symmetric,
//      connected shape of 25 to 61 pieces on the 5-cycle board, scrambled from
//      all unflipped by 6 to 10 distinct touches, kept when the exact solver
//      proves that no fewer touches solve it (see level_generator.h).
//   4. The level is numbered 1; its pieces and its solution (the scramble's
//      touches) are in tile order.
// A solution of six touches or more means the start is never one touch from
// solved.
#pragma once

#include "levels/calendar_date.h"
#include "levels/level.h"
#include "levels/level_generator.h"

namespace DailyPuzzle {

inline constexpr int VERSION = 1;
inline constexpr GeneratorBand BAND{6, 10, 25, 61};

Level ForDate(const CalendarDate& date);

} // namespace DailyPuzzle
