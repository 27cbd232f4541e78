// scenes/spoken_words.h: the words a screen reader says for the game, in
// the player's language: a piece's name, what a touch turned, a solve, a
// panel that came or went, and the names of the controls that show only an
// icon.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace spoken {

// "Ring 2, tile 5, sun side up" (the centre is "Centre, ..."; the tile
// counts from 1, clockwise from the top), the hinted piece saying so.
std::string TileName(engine::Vector2Int coordinate, bool sun, bool hint);
// "3 pieces turned; 4 show the sun, 2 the ring".
std::string Turned(int turned, int suns, int rings);
// "Solved in 3 moves: 3 stars".
std::string Solved(int moves, int stars);
// "Settings closed".
std::string Closed(std::string_view title);
// A row's switch: "Sound: On".
std::string Switch(std::string_view label, std::string_view state);
// The star total beside its star: "12 stars".
std::string StarTotal(std::string_view count);
// A level of the level select: "Level 4, 2 stars", "Level 9, locked".
std::string LevelTile(int level, int stars, bool locked);
// The board's name.
std::string Board();
// The name of a control known by its object's name, when it shows no text
// ("Previous" is "Previous level"); empty for one the game does not name.
std::string ControlName(std::string_view objectName);

} // namespace spoken
