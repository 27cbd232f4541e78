// tools/obverse-levels/commands.h: the commands of obverse-levels, the level
// book tool. Kept apart from main() so tests run them in-process.
#pragma once

#include "levels/levels.h"

#include <ostream>
#include <string>
#include <vector>

namespace ObverseLevels {

// Exit codes.
inline constexpr int OK = 0;
inline constexpr int PROBLEMS = 1; // a book that cannot be read, or levels that fail
// A command line that makes no sense, or input on it refused (a date off the
// calendar, a level code that does not check out), as the game exits on a
// refused --code.
inline constexpr int USAGE = 2;

// Runs one command line (without the program name); reports to `out`,
// complaints to `err`; returns the exit code.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct Validation {
    int levels = 0;
    int valid = 0;             // playable, solved by their stored moves
    int minimal = 0;           // valid, and the stored moves are a shortest solution
    bool bookProblems = false; // numbers missing or used twice
    int sameShapes = 0;        // levels on the shape of an earlier one
    bool AllGood() const {
        return !bookProblems && sameShapes == 0 && valid == levels && minimal == levels;
    }
};

// Checks every level of the book on a board of `cycles` cycles (0: the board
// each level names, which must be one the game plays), writing one
// line per problem and then "levels=N valid=N minimal=N".
Validation Validate(const Levels& book, int cycles, std::ostream& out);

} // namespace ObverseLevels
