// screens/result_words.h: ResultWords, what the level complete card says about
// a solve: a heading that fits the stars ("Perfect!" for three, "Solved!"
// otherwise), whether a hint was followed, and what the next star needs.
#pragma once

#include <string>

namespace ResultWords {

std::string Heading(int stars);
// "Solved with a hint", or empty for a solve of the player's own.
std::string HintNote(bool hinted);
// What would have earned one more star than `stars` on a level whose
// shortest solution takes `fewest` touches, for a solve in `moves` touches
// that did or did not follow a hint; after three stars, that all are earned.
std::string NextStar(int stars, bool hinted, int moves, int fewest);
// The most touches a solve of the player's own may take and still earn
// `stars` stars.
int MostMovesFor(int stars, int fewest);

} // namespace ResultWords
