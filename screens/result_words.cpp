#include "screens/result_words.h"

#include <fmt/format.h>

#include "levels/level_manager.h"

namespace ResultWords {

std::string Heading(int stars) {
    return stars >= 3 ? "Perfect!" : "Solved!";
}

std::string HintNote(bool hinted) {
    return hinted ? "Solved with a hint" : "";
}

int MostMovesFor(int stars, int fewest) {
    // The rating falls as touches are added, and the fewest touches earn
    // all three stars; the scale reaches one star within a few dozen.
    int most = fewest;
    while (most < fewest + 64 && Game::LevelManager::GetStars(most + 1, fewest) >= stars)
        ++most;
    return most;
}

namespace {
std::string Moves(int n) {
    return fmt::format("{} move{}", n, n == 1 ? "" : "s");
}
} // namespace

std::string NextStar(int stars, bool hinted, int moves, int fewest) {
    if (stars >= 3) return "All stars earned";
    const int most = MostMovesFor(stars + 1, fewest);
    // A followed hint is all that held the rating down when the same touches
    // alone would have earned more.
    if (hinted && Game::LevelManager::GetStars(moves, fewest) > stars)
        return "Next star: solve without a hint";
    if (hinted) return fmt::format("Next star: {}, no hint", Moves(most));
    return fmt::format("Next star: solve in {}", Moves(most));
}

} // namespace ResultWords
