// levels/endless_puzzle.cpp: the bands and seeds of endless play.
#include "levels/endless_puzzle.h"

namespace EndlessPuzzle {

GeneratorBand BandOf(EndlessDifficulty difficulty) {
    switch (difficulty) {
    case EndlessDifficulty::Easy:
        return {3, 5, 12, 37};
    case EndlessDifficulty::Medium:
        return {6, 8, 19, 61};
    case EndlessDifficulty::Hard:
        // Hard leaves the switch for the final return, so the function returns a band on every
        // path.
        break;
    }
    return {9, 12, 31, 61};
}

std::string_view NameOf(EndlessDifficulty difficulty) {
    switch (difficulty) {
    case EndlessDifficulty::Easy:
        return "easy";
    case EndlessDifficulty::Medium:
        return "medium";
    case EndlessDifficulty::Hard:
        break;
    }
    return "hard";
}

// Compares with NameOf, so the two stay in step; the match is exact and "Easy" gives nullopt.
std::optional<EndlessDifficulty> Parse(std::string_view name) {
    for (auto d : {EndlessDifficulty::Easy, EndlessDifficulty::Medium, EndlessDifficulty::Hard})
        if (name == NameOf(d)) return d;
    return std::nullopt;
}

Level Make(EndlessDifficulty difficulty, std::uint64_t seed, int index) {
    // Seed 3 and index 2 start at 3 * 1048576 + 2 = 3145730. An index from 0 up to 2^20 - 1 stays
    // clear of the next seed's states.
    LevelSolver::SplitMix random{(seed << 20) + static_cast<std::uint64_t>(index)};
    GeneratedLevel made = LevelGenerator::Generate(random, BandOf(difficulty));
    return Level(index + 1, std::move(made.pieces), std::move(made.moves));
}

} // namespace EndlessPuzzle
