#include "screens/result_words.h"

#include "engine/text/catalogue.h"
#include "levels/level_manager.h"

namespace ResultWords {

std::string Heading(int stars) {
    return engine::Tr(stars >= 3 ? "result.perfect" : "result.solved");
}

std::string HintNote(bool hinted) {
    return hinted ? engine::Tr("result.hinted") : std::string();
}

int MostMovesFor(int stars, int fewest) {
    // The rating falls as touches are added, and the fewest touches earn
    // all three stars; the scale reaches one star within a few dozen.
    int most = fewest;
    while (most < fewest + 64 && Game::LevelManager::GetStars(most + 1, fewest) >= stars)
        ++most;
    return most;
}

std::string NextStar(int stars, bool hinted, int moves, int fewest) {
    if (stars >= 3) return engine::Tr("result.all_stars");
    const int most = MostMovesFor(stars + 1, fewest);
    // A followed hint is all that held the rating down when the same touches
    // alone would have earned more.
    if (hinted && Game::LevelManager::GetStars(moves, fewest) > stars)
        return engine::Tr("result.next_star_no_hint");
    if (hinted) return engine::Tr("result.next_star_in_no_hint", {{"count", most}});
    return engine::Tr("result.next_star_in", {{"count", most}});
}

} // namespace ResultWords
