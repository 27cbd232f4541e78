// Tests of the stored form of the level book: the exact text written, round
// trips, versions, and the messages for books that cannot be read.
#include "levels/level_book_json.h"

#include "engine/storage/assets.h"
#include "tests/engine/storage_test_folder.h"
#include "tests/levels/level_book_reference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace {

Levels SampleBook() {
    return Levels({
        Level(2, std::vector<PieceData>{{{0, 0}, false}, {{1, 3}, true}},
              std::vector<engine::Vector2Int>{{1, 3}}, 3),
        Level(1, std::nullopt, std::vector<engine::Vector2Int>{}),
        Level(-4, std::vector<PieceData>{}, std::nullopt),
    });
}

TEST(LevelBookJson, WritesOneRecordFieldPerLineAndOnePiecePerLine) {
    EXPECT_EQ(LevelBookJson::Serialize(SampleBook()), R"({
  "version": 1,
  "_levels": [
    {
      "_pieceDatas": [
        {"coordinate": {"x": 0, "y": 0}, "flip": false},
        {"coordinate": {"x": 1, "y": 3}, "flip": true}
      ],
      "_level": 2,
      "_cycles": 3,
      "_moves": [
        {"x": 1, "y": 3}
      ]
    },
    {
      "_pieceDatas": null,
      "_level": 1,
      "_moves": []
    },
    {
      "_pieceDatas": [],
      "_level": -4,
      "_moves": null
    }
  ]
}
)");
    EXPECT_EQ(LevelBookJson::Serialize(Levels()), "{\n  \"version\": 1,\n  \"_levels\": []\n}\n");
}

TEST(LevelBookJson, RoundTripKeepsStoredOrderAndAbsentAgainstEmpty) {
    Levels book = LevelBookJson::Parse(LevelBookJson::Serialize(SampleBook()));
    EXPECT_EQ(book.StoredLevels(), SampleBook().StoredLevels());
    EXPECT_FALSE(book[1].PieceDatas().has_value());
    EXPECT_TRUE(book[1].Moves().has_value());
    EXPECT_TRUE(book[-4].PieceDatas().has_value());
    // A record without "_cycles" stands on the five-ring board.
    EXPECT_EQ(book[2].Cycles(), 3);
    EXPECT_EQ(book[-4].Cycles(), ILevel::DEFAULT_CYCLES);
}

// However a book is written (any order, any spacing, escaped keys), it reads
// as the same book.
TEST(LevelBookJson, ReadsEveryWayOfWritingTheSameBook) {
    // The numbers include both ends of the 32-bit range, so each way of writing is also read at
    // the limits.
    const std::vector<PieceData> pieces{{{2, 11}, true}};
    const std::vector<engine::Vector2Int> moves{{-1, 2147483647}};
    const Level expected(-2147483648, pieces, moves);
    // The first text is compact and leaves out the version, the second changes the field order and
    // the spacing, and the third writes the underscore of _pieceDatas as an escape. The raw string
    // hands that escape on undecoded, so it is the reader that must resolve it before matching the
    // key.
    const char* texts[] = {
        R"({"_levels":[{"_pieceDatas":[{"coordinate":{"x":2,"y":11},"flip":true}],"_level":-2147483648,"_moves":[{"x":-1,"y":2147483647}]}]})",
        R"( { "_levels" : [ { "_moves" : [ { "y" : 2147483647 , "x" : -1 } ] , "_level" : -2147483648 ,
            "_pieceDatas" : [ { "flip" : true , "coordinate" : { "y" : 11 , "x" : 2 } } ] } ] , "version" : 1 } )",
        R"({"version": 1, "_levels": [{"\u005fpieceDatas": [{"coordinate": {"x": 2, "y": 11}, "flip": true}], "_level": -2147483648, "_moves": [{"x": -1, "y": 2147483647}]}]})",
    };
    for (const char* text : texts) {
        Levels book = LevelBookJson::Parse(text);
        // This must be an ASSERT: with an empty book the next line would index past the end.
        ASSERT_EQ(book.Count(), 1u) << text;
        EXPECT_EQ(book.StoredLevels()[0], expected) << text;
    }
    // Missing lists read as absent.
    Levels bare = LevelBookJson::Parse(R"({"_levels": [{"_level": 3}]})");
    EXPECT_EQ(bare.StoredLevels()[0], Level(3, std::nullopt, std::nullopt));
}

// The message a text is refused with, or "accepted".
std::string Refusal(const std::string& text) {
    try {
        LevelBookJson::Parse(text);
        return "accepted";
    } catch (const LevelBookError& e) {
        return e.what();
    }
}

TEST(LevelBookJson, RefusesBooksItCannotRead) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "Levels.json: top level: expected an object"},
        {"{}", "Levels.json: top level: missing field _levels"},
        {R"({"_levels": {}})", "Levels.json: _levels: expected a list of levels"},
        {R"({"_levels": [], "extra": 1})", "Levels.json: extra: unknown field"},
        {R"({"version": 2, "_levels": []})",
         "Levels.json: version: the book is version 2, newer than this game reads (up to 1); "
         "update the game to open it"},
        {R"({"version": 0, "_levels": []})", "Levels.json: version: unknown version 0"},
        {R"({"version": "1", "_levels": []})",
         "Levels.json: version: expected an integer, found a string"},
        {R"({"_levels": [{"_level": 1}, 7]})", "Levels.json: _levels[1]: expected an object"},
        {R"({"_levels": [{"_pieceDatas": []}]})", "Levels.json: _levels[0]: missing field _level"},
        {R"({"_levels": [{"_level": 1, "_move": []}]})",
         "Levels.json: _levels[0]._move: unknown field"},
        {R"({"_levels": [{"_level": 1.5}]})",
         "Levels.json: _levels[0]._level: expected an integer, found 1.5"},
        {R"({"_levels": [{"_level": 1e3}]})",
         "Levels.json: _levels[0]._level: expected an integer, found 1000.0"},
        {R"({"_levels": [{"_level": 2147483648}]})",
         "Levels.json: _levels[0]._level: 2147483648 does not fit in a 32-bit integer"},
        {R"({"_levels": [{"_level": -2147483649}]})",
         "Levels.json: _levels[0]._level: -2147483649 does not fit in a 32-bit integer"},
        {R"({"_levels": [{"_level": 99999999999999999999}]})",
         "Levels.json: _levels[0]._level: 1e+20 does not fit in a 32-bit integer"},
        {R"({"_levels": [{"_level": 1, "_pieceDatas": {}}]})",
         "Levels.json: _levels[0]._pieceDatas: expected a list or null"},
        {R"({"_levels": [{"_level": 1, "_pieceDatas": [{"coordinate": {"x": 0, "y": 0}, "flip": 0}]}]})",
         "Levels.json: _levels[0]._pieceDatas[0].flip: expected true or false"},
        // Each field of a piece and of its coordinate missing in turn.
        {R"({"_levels": [{"_level": 1, "_pieceDatas": [{"flip": true}]}]})",
         "Levels.json: _levels[0]._pieceDatas[0]: missing field coordinate"},
        {R"({"_levels": [{"_level": 1, "_pieceDatas": [{"coordinate": {"x": 0, "y": 0}}]}]})",
         "Levels.json: _levels[0]._pieceDatas[0]: missing field flip"},
        {R"({"_levels": [{"_level": 1, "_pieceDatas": [{"coordinate": {"y": 0}, "flip": true}]}]})",
         "Levels.json: _levels[0]._pieceDatas[0].coordinate: missing field x"},
        {R"({"_levels": [{"_level": 1, "_pieceDatas": [{"coordinate": {"x": 0}, "flip": true}]}]})",
         "Levels.json: _levels[0]._pieceDatas[0].coordinate: missing field y"},
        // With both missing, the first in the piece's field order is named.
        {R"({"_levels": [{"_level": 1, "_pieceDatas": [{}]}]})",
         "Levels.json: _levels[0]._pieceDatas[0]: missing field coordinate"},
        {R"({"_levels": [{"_level": 1, "_moves": [{}]}]})",
         "Levels.json: _levels[0]._moves[0]: missing field x"},
        {R"({"_levels": [{"_level": 1, "_moves": [{"x": 0, "y": null}]}]})",
         "Levels.json: _levels[0]._moves[0].y: expected an integer, found null"},
        {R"({"_levels": [{"_level": 1, "_moves": [{"x": 0, "y": 1, "z": 2}]}]})",
         "Levels.json: _levels[0]._moves[0].z: unknown field"},
        {R"({"_levels": [], "version": 1, "_levels": [{"_level": 1}]})",
         "Levels.json: top level: the key \"_levels\" appears more than once"},
        {R"({"_levels": [{"_level": 1}, {"_level": 2, "_moves": null, "_level": 3}]})",
         "Levels.json: _levels[1]: the key \"_level\" appears more than once"},
        {R"({"_levels": [{"_level": 1, "_moves": [{"x": 0, "y": 1}, {"y": 0, "y": 1}]}]})",
         "Levels.json: _levels[0]._moves[1]: the key \"y\" appears more than once"},
        // Only the book's own fields are kept track of: a key repeated where
        // the game reads nothing is named as what it is in.
        {R"({"_levels": [], "extra": {"a": 1, "a": 2}})", "Levels.json: extra: unknown field"},
        {R"({"_levels": [{"_level": 1, "zz": 1, "zz": 2}]})",
         "Levels.json: _levels[0].zz: unknown field"},
        {R"({"_levels": [{"_level": 1, "_moves": {"x": 1, "x": 2}}]})",
         "Levels.json: _levels[0]._moves: expected a list or null"},
        // A general parser would build the whole tree of such a text first.
        {R"({"_levels": [], "extra": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "Levels.json: nested deeper than 64 levels"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.text).substr(0, std::string(c.message).size()), c.message)
            << "text: " << c.text << "\nmessage: " << Refusal(c.text);
}

// The outcome of reading a text: the book's text again, or the error, as
// the reader and the reference are compared.
std::string Outcome(Levels (*parse)(std::string_view, std::string_view), std::string_view text) {
    try {
        return LevelBookJson::Serialize(parse(text, "Levels.json"));
    } catch (const LevelBookError& e) {
        return LevelBookReference::Comparable(std::string("error: ") + e.what());
    }
}

// A text that is not JSON is named with the byte where reading stops (the
// last byte of a token that cannot stand there, the byte where a token goes
// wrong, or one past the end) and the reason, in the game's own words.
TEST(LevelBookJson, SaysWhereAndWhyATextIsNotJson) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"", "line 1, column 1: not valid JSON (the text ends where a value should be)"},
        {"{\n  \"_levels\": [,]\n}",
         "line 2, column 15: not valid JSON (expected a value, found ',')"},
        {R"({"_levels": [] "version": 1})",
         "line 1, column 24: not valid JSON (expected ',' or '}', found a string)"},
        {R"({"_levels": [{"_level": 1} {"_level": 2}]})",
         "line 1, column 28: not valid JSON (expected ',' or ']', found '{')"},
        {R"({"_levels" []})", "line 1, column 12: not valid JSON (expected ':', found '[')"},
        {R"({"_levels": [], 7: 1})",
         "line 1, column 17: not valid JSON (expected a key, found a number)"},
        {R"({"_levels": [{"_level": fals}]})",
         "line 1, column 29: not valid JSON (unknown word \"fals\")"},
        {R"({"_levels": []} x)", "line 1, column 17: not valid JSON (expected the end of the text, "
                                 "found 'x')"},
        {R"({"_levels": [], "x": 6e999999})",
         "line 1, column 29: not valid JSON (the number 6e999999 is too large)"},
        {R"({"_levels": [], "x": 1.})",
         "line 1, column 24: not valid JSON (a decimal point without digits after it)"},
        {R"({"_levels": [], "x": "a\qb"})",
         "line 1, column 25: not valid JSON (\\q is not an escape)"},
        {"{\"_levels\": [], \"x\": \"a\nb\"}",
         "line 1, column 24: not valid JSON (the byte 0x0A inside a string, where it must be "
         "escaped)"},
        {"{\"_levels\": [], \"x\": \"\xC3(\"}",
         "line 1, column 24: not valid JSON (a string that is not UTF-8)"},
        {R"({"_levels": [], "x": "\ud83d"})",
         "line 1, column 29: not valid JSON (a lone surrogate: a \\u escape of half a "
         "character)"},
        {R"({"_levels": [{"_level": 1)", "line 1, column 26: not valid JSON (the text ends where "
                                         "',' or '}' should be)"},
        {"\xEF\xBB{\"_levels\": []}",
         "line 1, column 3: not valid JSON (a byte order mark cut short)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Refusal(c.text), "Levels.json: " + std::string(c.message)) << c.text;
        // The general parser stops at the same byte.
        EXPECT_EQ(Outcome(LevelBookJson::Parse, c.text), Outcome(LevelBookReference::Parse, c.text))
            << c.text;
    }
}

// Lists of any length come back whole, and a short list after a long one
// keeps none of the long one's items (the reader gathers items in room that
// it grows as a list needs and reuses for the next list).
TEST(LevelBookJson, RoundTripKeepsListsOfAnyLength) {
    // The lengths lie just below, at and just above 64, with one very short list and one far
    // longer.
    for (int length : {1, 63, 64, 65, 200}) {
        std::vector<PieceData> pieces;
        std::vector<engine::Vector2Int> moves;
        for (int i = 0; i < length; ++i) {
            // Every item differs from its neighbours, so one that is lost, doubled or moved
            // changes the book. For i = 2 the piece is (2, -14) unflipped and the move is (-2,
            // 2000).
            pieces.push_back({{i, -i * 7}, i % 3 == 0});
            moves.push_back({-i, i * 1000});
        }
        const Levels book(
            {Level(1, pieces, moves), Level(2, std::vector<PieceData>{{{5, 5}, true}},
                                            std::vector<engine::Vector2Int>{{9, 9}, {8, 8}})});
        EXPECT_EQ(LevelBookJson::Parse(LevelBookJson::Serialize(book)).StoredLevels(),
                  book.StoredLevels())
            << length;
    }
}

// The reader must never accept what the reference refuses, nor read
// anything differently or name another fault: damaged copies of a book go
// through both.
TEST(LevelBookJson, ReaderAndReferenceAgreeOnDamagedBooks) {
    const std::string book = LevelBookJson::Serialize(SampleBook());
    const std::string noise = "{}[],:\"0123456789-.eEtruefalsnl _xy\\u";
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round comes
    // back on the next run.
    std::mt19937 random(7);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = book;
        // Makes one to three edits, each applied to the result of the one before, so later damage
        // can fall on earlier damage.
        for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
            // The size cannot be zero here, as at most three characters are erased from a book of
            // several hundred. The position is always that of an existing character, so an
            // insertion lands before it and never after the last one.
            std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text.erase(at, 1);
                break;
            case 1:
                text.insert(text.begin() + at, noise[random() % noise.size()]);
                break;
            default:
                text[at] = noise[random() % noise.size()];
                break;
            }
        }
        std::string read = Outcome(LevelBookJson::Parse, text);
        ASSERT_EQ(read, Outcome(LevelBookReference::Parse, text)) << text;
        // rfind with position 0 looks only at the start of the string, so this adds 1 when the
        // text was read as a book and 0 when it was refused.
        accepted += read.rfind("error: ", 0) != 0;
    }
    // Some damage is harmless (a space, a changed digit): both readers saw
    // books as well as errors.
    EXPECT_GT(accepted, 50);
    // Out of 3000 rounds the two bounds demand at least 51 books and at least 51 refusals. Without
    // them the test could pass on errors alone and compare no books.
    EXPECT_LT(accepted, 2950);
}

// What random damage rarely makes: escapes, other scripts, deep values, a byte
// order mark, numbers at the edges of their types, faults out of text order.
TEST(LevelBookJson, ReaderAndReferenceAgreeOnUnusualTexts) {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += i % 2 ? "[" : "{\"k\": ";
        for (int i = depth; i-- > 0;)
            text += i % 2 ? "]" : "}";
        return text;
    };
    const std::string texts[] = {
        "\xEF\xBB\xBF{\"_levels\": []}",
        "\xEF\xBB{\"_levels\": []}",
        R"({"\u005f\u006cevels": [{"_level": 1, "_moves": [{"\u0078": 1, "y": 2}]}]})",
        R"({"_levels": [], "\ud83d\ude00": 1})",
        R"({"_levels": [], "\ud83d": 1})",
        R"({"_levels": [], "\udc00\ud83d": 1})",
        "{\"_levels\": [], \"\xC3\xA9t\xC3\xA9\": 1}",
        "{\"_levels\": [], \"\xC3\": 1}",
        "{\"_levels\": [], \"\xED\xA0\x80\": 1}",
        "{\"_levels\": [], \"\xF4\x90\x80\x80\": 1}",
        "{\"_levels\": [], \"a\tb\": 1}",
        R"({"_levels": [], "b\/\b\f\n\r\t\"\\": 1, "a\q": 2})",
        std::string("{\"_levels\": [], \"a\\\0\": 1}", 25),
        R"({"_levels": [], "extra": )" + deep + "}",
        R"({"_levels": [], "extra": )" + deep.substr(0, 9000) + "}",
        // The limit: the book itself is one level, so 63 more are the most.
        R"({"_levels": [], "extra": )" + nested(63) + "}",
        R"({"_levels": [], "extra": )" + nested(64) + "}",
        R"({"_levels": [{"_level": )" + nested(62) + "}]}",
        R"({"_levels": [{"_level": )" + nested(63) + "}]}",
        R"({"_levels": [], "_levels": [], "extra": )" + nested(64) + "}",
        R"({"extra": )" + nested(64) + R"(, "_levels": [}])",
        R"({"_levels": [], "extra": [{"a": )" + nested(70) + R"(, "a": 1}]})",
        R"({"_levels": [{"_level": 18446744073709551615}, {"_level": 18446744073709551616}]})",
        R"({"_levels": [{"_level": -9223372036854775808}, {"_level": -9223372036854775809}]})",
        R"({"_levels": [{"_level": -0}, {"_level": 0.0}, {"_level": 1E2}, {"_level": -1e-400}]})",
        R"({"_levels": [{"_level": )" + std::string(400, '9') + "}]}",
        // A number ends at its second exponent, and is too large before it.
        R"({"_levels": [], "x": 66e666e66})",
        R"({"_levels": [{"_level": 01}]})",
        R"({"_levels": [{"_level": 1.}]})",
        R"({"_levels": [{"_level": -}]})",
        R"({"_levels": [{"_level": 2e}]})",
        R"({"_moves": 1, "zz": 2, "aa": 3, "version": 3})",
        R"({"_levels": [{"_moves": [{"x": true}], "_pieceDatas": [7], "_level": "one"}]})",
        R"({"_levels": [{"_moves": [{"q": 1, "x": 1}], "_level": 1, "b": 1, "a": 2}]})",
        R"({"_levels": [{"_level": 1, "_pieceDatas": [{"flip": 1, "coordinate": {"y": 1}}]}]})",
        R"({"_levels": [{"_level": 1}, {"_level": 1, "_moves": null, "_moves": []}], "version": 9})",
        R"({"_levels": [], "": 1, "": 2})",
        R"({"": {"": {"a": [1, {"b": 0, "b": 1}]}}, "_levels": []})",
        R"({"_levels": [{"_level": 1, "_moves": {"a": [{}, {"c": 1, "c": 2}]}}]})",
        R"([{"a": 1}, {"a": 1, "a": 2}])",
        R"({"_levels": [{"_level": 1, "_level": 2}], "version": "x"} x)",
        R"({"_levels": [{"_level": 1, "_level": 2}], "version": 6e999999})",
        R"({"_levels": [{"_level": 2, "_moves": [{"x": 1, ]y": 3}]}]})",
        R"({"_levels": [{"_level": 2, "_pieceDatas": [{"coordinate": {"x": 1, "y": 3}, ]flip": true}]}]})",
        R"({"_levels": [{"_level": 2, "_pieceDatas": [{"coordinate": {"x": 1, "y": 3}, "flip": tru}]}]})",
        R"({"_levels": [{"_level": 2, "_pieceDatas": [{"coordinate": {"x": 1, "y": 3}, "flip": true})",
        R"({"_levels": [{"_level": 2, "_moves": [{"x": 123456789, "y": 1234567890}]}]})",
        "  \n\t\r {\"_levels\" \n: [ ] } \n ",
        std::string("{\"_levels\": []}\0", 16),
        "",
        "nul",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(Outcome(LevelBookJson::Parse, text), Outcome(LevelBookReference::Parse, text))
            << text;
}

// Items laid out line by line as the game writes them take the reader's
// quickest steps; whatever such a line holds that the game would not write (a
// long number, a leading zero, a float, another word) must read as the
// general parser reads it.
TEST(LevelBookJson, ReaderAndReferenceAgreeOnLinesAsTheGameLaysThemOut) {
    // The plain numbers include nine and ten digits, and 2147483648 is one more than a 32-bit
    // integer holds. The empty entry leaves nothing between the colon and what follows, and the
    // last two put a space where the game writes none.
    const std::string values[] = {
        "0",          "-0",          "7",          "-7",         "123456789", "-123456789",
        "1234567890", "-1234567890", "2147483647", "2147483648", "01",        "-01",
        "00",         "-",           "1.5",        "1e2",        "1E2",       "\"1\"",
        "null",       "true",        "",           " 1",         "1 "};
    const std::string flips[] = {"true", "false", "tru", "fals", "null", "0", "true ", " false"};
    // These lambdas must match Serialize's layout to the character, down to the eight spaces of
    // indent. If that layout changes and they do not, the test still passes, because both readers
    // still agree, but it no longer covers lines as the game writes them. Each item brings its own
    // leading newline, so the comma follows directly on the item before.
    auto piece = [](const std::string& x, const std::string& y, const std::string& flip) {
        return "\n        {\"coordinate\": {\"x\": " + x + ", \"y\": " + y +
               "}, \"flip\": " + flip + "}";
    };
    auto move = [](const std::string& x, const std::string& y) {
        return "\n        {\"x\": " + x + ", \"y\": " + y + "}";
    };
    auto book = [&](const std::string& pieces, const std::string& moves) {
        return "{\n  \"version\": 1,\n  \"_levels\": [\n    {\n      \"_pieceDatas\": [" + pieces +
               "\n      ],\n      \"_level\": 1,\n      \"_moves\": [" + moves +
               "\n      ]\n    }\n  ]\n}\n";
    };
    const std::string plainPiece = piece("1", "2", "true");
    const std::string plainMove = move("1", "2");
    std::vector<std::string> texts;
    for (const std::string& v : values) {
        // Each value is tried as x and as y, in a piece and in a move: as x in the first item and
        // as y in the last. The plain neighbour shows whether reading goes on correctly after the
        // odd line, or had begun correctly before it. The 23 values make 92 texts.
        texts.push_back(book(piece(v, "3", "false") + "," + plainPiece, plainMove));
        texts.push_back(book(plainPiece + "," + piece("3", v, "true"), plainMove));
        texts.push_back(book(plainPiece, move(v, "3") + "," + plainMove));
        texts.push_back(book(plainPiece, plainMove + "," + move("3", v)));
    }
    // The flip ends its line, so "true " puts a space before the closing brace, and "tru" meets
    // the brace where its last letter should be.
    for (const std::string& flip : flips)
        texts.push_back(book(plainPiece + "," + piece("4", "5", flip), plainMove));
    // Space around the commas between lines, and lines after other items.
    for (const std::string comma : {" ,", "\t,", "\n,", ", ", " , "}) {
        // The next item starts with a newline, so a space after the comma ends up at the end of
        // the line.
        texts.push_back(book(plainPiece + comma + plainPiece, plainMove + comma + plainMove));
        // The middle piece has its fields in the other order and no line of its own, so the reader
        // must leave the usual layout for one item and find it again for the next.
        texts.push_back(book(plainPiece + comma +
                                 "{\"flip\": true, \"coordinate\": {\"x\": 1, \"y\": 2}}" + "," +
                                 plainPiece,
                             plainMove));
    }
    for (const std::string& text : texts)
        EXPECT_EQ(Outcome(LevelBookJson::Parse, text), Outcome(LevelBookReference::Parse, text))
            << text;
}

// A book cut short anywhere, also inside an item's line, is refused as the
// general parser refuses it. Each cut is copied to a buffer of exactly
// its size, so that a read past the end shows in the sanitizer's build.
TEST(LevelBookJson, ReaderAndReferenceAgreeOnEveryCutOfABook) {
    const std::string book = LevelBookJson::Serialize(SampleBook());
    // Size 0 gives an empty text. The largest cut drops only the final newline and so still holds
    // the complete JSON value, which makes agreement between the readers the thing to check, not
    // refusal.
    for (std::size_t size = 0; size < book.size(); ++size) {
        // The buffer has no terminating zero; the length travels in the string_view alone, and a
        // parser that relied on a terminator would run off the end.
        const auto cut = std::make_unique<char[]>(size);
        std::memcpy(cut.get(), book.data(), size);
        const std::string_view text(cut.get(), size);
        ASSERT_EQ(Outcome(LevelBookJson::Parse, text), Outcome(LevelBookReference::Parse, text))
            << size;
    }
}

TEST(LevelBookJson, ErrorsNameTheFileGiven) {
    try {
        LevelBookJson::Parse("{}", "designs/Draft.json");
        // FAIL returns from the test and throws nothing, so the handler below runs only for a real
        // refusal.
        FAIL();
    } catch (const LevelBookError& e) {
        // Compares the complete message, unlike the table of refusals, and shows that the name is
        // used as given, folder included.
        EXPECT_STREQ(e.what(), "designs/Draft.json: top level: missing field _levels");
    }
}

TEST(LevelBookJson, SaveAndLoadThroughAFile) {
    storage_test::TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    auto path = folder / "Levels.json";
    LevelBookJson::Save(path, SampleBook());
    LevelBookJson::Save(path, SampleBook()); // replacing an existing book
    EXPECT_EQ(LevelBookJson::Load(path).StoredLevels(), SampleBook().StoredLevels());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left beside the book

    auto missing = folder / "Missing.json";
    EXPECT_THROW(
        {
            try {
                LevelBookJson::Load(missing);
            } catch (const LevelBookError& e) {
                // The message carries the full path that was passed to Load, not just the file's
                // name.
                EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot be opened");
                // Rethrown so that EXPECT_THROW sees it; if the handler kept the exception, the
                // macro would report that nothing was thrown.
                throw;
            }
        },
        LevelBookError);
}

TEST(LevelBookJson, LoadsAsTheLevelsDataAsset) {
    storage_test::TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    LevelBookJson::Save(folder / "Levels.json", SampleBook());
    // Clears what an earlier test may have left in the assets before the folder is set.
    engine::Assets::Reset();
    engine::Assets::SetFolder(folder);

    // Bound as a reference on purpose: a copy would break the address check below, and the edit
    // would not reach the object that Save writes.
    Levels& book = engine::Assets::Load<Levels>(std::string(Levels::DEFAULT_NAME));
    EXPECT_EQ(book.StoredLevels(), SampleBook().StoredLevels());
    // Comparing addresses shows that a second Load hands back the same object, and that
    // DEFAULT_NAME and "Levels" lead to the same asset.
    EXPECT_EQ(&engine::Assets::Load<Levels>("Levels"), &book);

    // An edit made through the loaded book is what gets written back.
    book.RemoveLevel(2);
    // Save is given only the name, so what it writes has to come from the object that Load handed
    // out.
    EXPECT_TRUE(engine::Assets::Save<Levels>("Levels"));
    // Reads the file itself and not the loaded asset, so the count proves that the edit reached
    // the disk: three levels less level 2 leaves two.
    EXPECT_EQ(LevelBookJson::Load(folder / "Levels.json").Count(), 2u);

    // The asset state outlives this test, so it is cleared while the scratch folder still exists.
    engine::Assets::Reset();
}

} // namespace
