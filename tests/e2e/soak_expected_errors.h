// tests/e2e/soak_expected_errors.h: the error lines a soak may meet while the
// game does its job, because the soak's editor saves random designs into the
// book the games play from.
#pragma once

#include <string>

namespace e2e {

// The editor may start a play test of a number the book does not hold (its
// Play button only asks for a positive number with nothing unsaved); the play
// scene then says so and stays empty. The editor also saves designs whose
// touches were recorded before pieces changed, and a game refuses to play
// those.
inline bool IsExpectedSoakError(const std::string& line) {
    for (const char* expected :
         {"can't be loaded: the level book has no level with that number",
          "can't be loaded: its stored moves do not solve it", "touches no piece"})
        if (line.find(expected) != std::string::npos) return true;
    return false;
}

} // namespace e2e
