// levels/daily_puzzle.h: DailyPuzzle, one level for each day of the calendar,
// the same for every player on that day, made from the date alone: no network,
// no list kept anywhere.
//
// The procedure, which must never change for a day players may have seen (a
// change is a new version, and a version only takes over from a day no player
// anywhere has reached when it ships, so the archive of past days keeps the
// levels they had):
//   1. n = the day's number, days since 1970-01-01; v = the day's version:
//      1 before VERSION_2_FROM, 2 before VERSION_3_FROM, 3 from it on.
//   2. A LevelSolver::SplitMix is started at state 2^40 * v + n.
//   3. LevelGenerator::Generate draws from it, in the band BAND: a symmetric,
//      connected shape of 25 to 61 pieces on the 5-cycle board, scrambled by
//      6 to 10 distinct touches, kept when the exact solver proves that no
//      fewer touches solve it (see level_generator.h). Version 1 scrambles
//      from all unflipped (GeneratorSides::Unflipped); version 2 first draws
//      the side, so half the days are solved soonest towards each side
//      (GeneratorSides::Either).
//      Version 3 draws on a board that grows through the week, in the band
//      of its weekday (BandOf): three rings on Monday, four on Tuesday and
//      Wednesday, five from Thursday to Saturday, six on Sunday.
//   4. The level is numbered 1, on the board it was drawn on; its pieces and
//      its solution (the scramble's touches) are in tile order.
// A solution of six touches or more means the start is never one touch from
// solved.
#pragma once

#include "levels/calendar_date.h"
#include "levels/level.h"
#include "levels/level_generator.h"

namespace DailyPuzzle {

inline constexpr int VERSION = 3;
inline constexpr CalendarDate VERSION_2_FROM{2027, 1, 5};
inline constexpr CalendarDate VERSION_3_FROM{2027, 1, 11};
// The band of versions 1 and 2: five rings.
inline constexpr GeneratorBand BAND{6, 10, 25, 61};

// The band the day's level is drawn in.
GeneratorBand BandOf(const CalendarDate& date);

// The version of the procedure that draws the day's level.
int VersionOf(const CalendarDate& date);
Level ForDate(const CalendarDate& date);

} // namespace DailyPuzzle
