#include "scenes/spoken_words.h"

#include <fmt/format.h>

namespace spoken {

namespace {

struct Named {
    std::string_view object;
    std::string_view name;
};
// Controls drawn as an icon alone, by their object's name.
constexpr Named kControls[] = {
    {"Previous", "Previous level"}, {"Next", "Next level"},       {"More", "More"},
    {"Settings", "Settings"},       {"HowToPlay", "How to play"}, {"Close", "Close"},
};

} // namespace

std::string TileName(engine::Vector2Int c, bool sun, bool hint) {
    const std::string place =
        c.x == 0 ? std::string("Centre") : fmt::format("Ring {}, tile {}", c.x, c.y + 1);
    return fmt::format("{}, {} side up{}", place, sun ? "sun" : "ring",
                       hint ? ", the hint's touch" : "");
}

std::string Turned(int turned, int suns, int rings) {
    return fmt::format("{} {} turned; {} {} the sun, {} the ring", turned,
                       turned == 1 ? "piece" : "pieces", suns, suns == 1 ? "shows" : "show", rings);
}

std::string Solved(int moves, int stars) {
    return fmt::format("Solved in {} {}: {} {}", moves, moves == 1 ? "move" : "moves", stars,
                       stars == 1 ? "star" : "stars");
}

std::string Closed(std::string_view title) {
    return fmt::format("{} closed", title);
}

std::string Switch(std::string_view label, std::string_view state) {
    return fmt::format("{}: {}", label, state);
}

std::string StarTotal(std::string_view count) {
    return fmt::format("{} {}", count, count == "1" ? "star" : "stars");
}

std::string Board() {
    return "Board";
}

std::string ControlName(std::string_view objectName) {
    for (const Named& named : kControls)
        if (named.object == objectName) return std::string(named.name);
    return {};
}

} // namespace spoken
