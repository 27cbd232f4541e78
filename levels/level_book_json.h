// levels/level_book_json.h: the stored form of the level book, the JSON text
// of "Levels.json":
//
//   {"version": 1, "_levels": [{"_pieceDatas": [{"coordinate": {"x": 0, "y": 0},
//     "flip": false}, ...], "_level": 1, "_moves": [{"x": 1, "y": 0}, ...]}, ...]}
//
// A record may name its board, "_cycles": 3 to 6 rings; without it the level
// stands on the five-ring board. An absent list is null, an empty one []. A
// book without "version" is
// version 1; a book from a newer version is refused rather than half read.
#pragma once

#include "levels/levels.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A book that cannot be read. The message names the file and the place:
// "Levels.json: _levels[3]._pieceDatas[2].flip: expected true or false".
class LevelBookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace LevelBookJson {

inline constexpr int VERSION = 1;
inline constexpr std::string_view FILE_NAME = "Levels.json";
// The deepest nesting a book may have; the game's own books are five deep.
inline constexpr std::size_t MAX_DEPTH = 64;

// Reads a book from its JSON text in one pass (level_book_reader.cpp);
// `fileName` only names the text in error messages. Throws LevelBookError:
// for a text that is not JSON, for one nested deeper than MAX_DEPTH, for a
// key that an object repeats, and for the
// first thing of the book that is not as above (an unknown field, a missing
// one, a value of the wrong type, a number beyond 32 bits, a newer version).
Levels Parse(std::string_view text, std::string_view fileName = FILE_NAME);

// The JSON text of a book: records in stored order, one piece and one move
// per line, so two books diff line by line. Same book, same text.
std::string Serialize(const Levels& book);

// Parse and Serialize on a file. Load throws LevelBookError (also when the
// file cannot be read, naming it as given). Save replaces the file crash-
// safely (engine::AtomicFile: the old book or the new, never a torn one) and
// throws LevelBookError when it cannot write.
Levels Load(const std::filesystem::path& path);
void Save(const std::filesystem::path& path, const Levels& book);

} // namespace LevelBookJson
