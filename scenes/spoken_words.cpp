/*
 * Turns game state into sentences by passing catalogue keys and named values to the translator, so
 * word order and plurals are left to the catalogue's text. The functions keep no state and depend
 * on nothing but their arguments and the catalogue. The one table pairs object names with keys for
 * controls that have no caption to read.
 */
#include "scenes/spoken_words.h"

#include "engine/text/catalogue.h"

#include <cstdint>

namespace spoken {

namespace {

struct Named {
    std::string_view object;
    std::string_view key; // of its name in the catalogue
};
// Controls drawn as an icon alone, by their object's name.
constexpr Named kControls[] = {
    {"Previous", "a11y.previous"},
    {"Next", "a11y.next"},
    {"More", "a11y.more"},
    {"Settings", "settings.title"},
    {"HowToPlay", "how_to_play.title"},
    {"Close", "a11y.close"},
};

} // namespace

std::string TileName(engine::Vector2Int c, bool sun, bool hint) {
    // Ring 0 is the centre, whatever y holds. Elsewhere y counts from 0 and is spoken from 1, so
    // {2, 4} becomes ring 2, tile 5.
    const std::string place = c.x == 0
                                  ? engine::Tr("a11y.centre")
                                  : engine::Tr("a11y.place", {{"ring", c.x}, {"tile", c.y + 1}});
    return engine::Tr(
        "a11y.tile",
        {{"place", place}, {"side", sun ? "sun" : "ring"}, {"hint", hint ? "yes" : "no"}});
}

std::string Turned(int turned, int suns, int rings) {
    return engine::Tr("a11y.turned", {{"turned", turned}, {"suns", suns}, {"rings", rings}});
}

std::string Solved(int moves, int stars) {
    return engine::Tr("a11y.solved", {{"moves", moves}, {"stars", stars}});
}

std::string Closed(std::string_view title) {
    return engine::Tr("a11y.closed", {{"title", title}});
}

std::string Switch(std::string_view label, std::string_view state) {
    return engine::Tr("a11y.switch", {{"label", label}, {"state", state}});
}

std::string StarTotal(std::string_view count) {
    // The count comes written out (with its thousands mark); its plural
    // goes by the number it reads as.
    std::int64_t n = 0;
    // Skips anything but ASCII digits, so "1,234" gives 1234 and a text without digits gives 0.
    // The original spelling still goes out as "shown".
    for (char c : count)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return engine::Tr("a11y.star_total", {{"count", n}, {"shown", count}});
}

std::string LevelTile(int level, int stars, bool locked) {
    const std::string title = engine::Tr("play.level", {{"level", level}});
    // A locked level's star count is ignored.
    return locked ? engine::Tr("a11y.level_locked", {{"title", title}})
                  : engine::Tr("a11y.level_stars", {{"title", title}, {"stars", stars}});
}

std::string Board() {
    return engine::Tr("a11y.board");
}

std::string ControlName(std::string_view objectName) {
    // The match is exact and case-sensitive; the empty result tells the caller that the table has
    // no name.
    for (const Named& named : kControls)
        if (named.object == objectName) return engine::Tr(named.key);
    return {};
}

} // namespace spoken
