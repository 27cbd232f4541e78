// Tests of the stored form of the level book: the exact text written, round
// trips, versions, and the messages for books that cannot be read.
#include "levels/level_book_json.h"

#include "engine/storage/assets.h"
#include "tests/engine/storage_test_folder.h"
#include "tests/levels/level_book_reference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

Levels SampleBook() {
    return Levels({
        Level(2, std::vector<PieceData>{{{0, 0}, false}, {{1, 3}, true}},
              std::vector<engine::Vector2Int>{{1, 3}}),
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
}

// However a book is written (any order, any spacing, escaped keys), it reads
// as the same book.
TEST(LevelBookJson, ReadsEveryWayOfWritingTheSameBook) {
    const std::vector<PieceData> pieces{{{2, 11}, true}};
    const std::vector<engine::Vector2Int> moves{{-1, 2147483647}};
    const Level expected(-2147483648, pieces, moves);
    const char* texts[] = {
        R"({"_levels":[{"_pieceDatas":[{"coordinate":{"x":2,"y":11},"flip":true}],"_level":-2147483648,"_moves":[{"x":-1,"y":2147483647}]}]})",
        R"( { "_levels" : [ { "_moves" : [ { "y" : 2147483647 , "x" : -1 } ] , "_level" : -2147483648 ,
            "_pieceDatas" : [ { "flip" : true , "coordinate" : { "y" : 11 , "x" : 2 } } ] } ] , "version" : 1 } )",
        R"({"version": 1, "_levels": [{"\u005fpieceDatas": [{"coordinate": {"x": 2, "y": 11}, "flip": true}], "_level": -2147483648, "_moves": [{"x": -1, "y": 2147483647}]}]})",
    };
    for (const char* text : texts) {
        Levels book = LevelBookJson::Parse(text);
        ASSERT_EQ(book.Count(), 1u) << text;
        EXPECT_EQ(book.StoredLevels()[0], expected) << text;
    }
    // Missing lists read as absent.
    Levels bare = LevelBookJson::Parse(R"({"_levels": [{"_level": 3}]})");
    EXPECT_EQ(bare.StoredLevels()[0], Level(3, std::nullopt, std::nullopt));
}

TEST(LevelBookJson, RefusesBooksItCannotRead) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "Levels.json: line 1, column 1: not valid JSON"},
        {"{\n  \"_levels\": [,]\n}", "Levels.json: line 2, column 15: not valid JSON"},
        {"[]", "Levels.json: top level: expected an object"},
        {R"({"_levels": [], "x": 6e999999})", "Levels.json: not valid JSON (number overflow"},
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
        {R"({"_levels": [{"_level": 1, "_pieceDatas": [{"flip": true}]}]})",
         "Levels.json: _levels[0]._pieceDatas[0]: missing field coordinate"},
        {R"({"_levels": [{"_level": 1, "_pieceDatas": [{"coordinate": {"x": 0}, "flip": true}]}]})",
         "Levels.json: _levels[0]._pieceDatas[0].coordinate: missing field y"},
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
        {R"({"_levels": [{"_level": fals}]})",
         "Levels.json: line 1, column 29: not valid JSON (syntax error while parsing value - "
         "invalid literal; last read: '\"_level\": fals}'"},
    };
    for (const Case& c : cases) {
        try {
            LevelBookJson::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LevelBookError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message)
                << "text: " << c.text << "\nmessage: " << e.what();
        }
    }
}

// The outcome of reading a text: the book's text again, or the error.
std::string Outcome(Levels (*parse)(std::string_view, std::string_view), const std::string& text) {
    try {
        return LevelBookJson::Serialize(parse(text, "Levels.json"));
    } catch (const LevelBookError& e) {
        return std::string("error: ") + e.what();
    }
}

// The reader must never accept what the reference refuses, nor read
// anything differently or name another fault: damaged copies of a book go
// through both.
TEST(LevelBookJson, ReaderAndReferenceAgreeOnDamagedBooks) {
    const std::string book = LevelBookJson::Serialize(SampleBook());
    const std::string noise = "{}[],:\"0123456789-.eEtruefalsnl _xy\\u";
    std::mt19937 random(7);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = book;
        for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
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
        accepted += read.rfind("error: ", 0) != 0;
    }
    // Some damage is harmless (a space, a changed digit): both readers saw
    // books as well as errors.
    EXPECT_GT(accepted, 50);
    EXPECT_LT(accepted, 2950);
}

// What random damage rarely makes: escapes, other scripts, deep values, a byte
// order mark, numbers at the edges of their types, faults out of text order.
TEST(LevelBookJson, ReaderAndReferenceAgreeOnUnusualTexts) {
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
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
        R"({"_levels": [], "extra": )" + deep + "}",
        R"({"_levels": [], "extra": )" + deep.substr(0, 9000) + "}",
        R"({"_levels": [{"_level": 18446744073709551615}, {"_level": 18446744073709551616}]})",
        R"({"_levels": [{"_level": -9223372036854775808}, {"_level": -9223372036854775809}]})",
        R"({"_levels": [{"_level": -0}, {"_level": 0.0}, {"_level": 1E2}, {"_level": -1e-400}]})",
        R"({"_levels": [{"_level": )" + std::string(400, '9') + "}]}",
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

TEST(LevelBookJson, ErrorsNameTheFileGiven) {
    try {
        LevelBookJson::Parse("{}", "designs/Draft.json");
        FAIL();
    } catch (const LevelBookError& e) {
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
                EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot be opened");
                throw;
            }
        },
        LevelBookError);
}

TEST(LevelBookJson, LoadsAsTheLevelsDataAsset) {
    storage_test::TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    LevelBookJson::Save(folder / "Levels.json", SampleBook());
    engine::Assets::Reset();
    engine::Assets::SetFolder(folder);

    Levels& book = engine::Assets::Load<Levels>(std::string(Levels::DEFAULT_NAME));
    EXPECT_EQ(book.StoredLevels(), SampleBook().StoredLevels());
    EXPECT_EQ(&engine::Assets::Load<Levels>("Levels"), &book);

    // An edit made through the loaded book is what gets written back.
    book.RemoveLevel(2);
    EXPECT_TRUE(engine::Assets::Save<Levels>("Levels"));
    EXPECT_EQ(LevelBookJson::Load(folder / "Levels.json").Count(), 2u);

    engine::Assets::Reset();
}

} // namespace
