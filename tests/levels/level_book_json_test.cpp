// Tests of the stored form of the level book: the exact text written, round
// trips, versions, and the messages for books that cannot be read.
#include "levels/level_book_json.h"

#include "engine/storage/assets.h"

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

// Texts the fast reader gives up on are read by the checked path: both must
// end in the same book.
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

// The fast reader must never accept what the checked path refuses, nor read
// anything differently: damaged copies of a book go through both.
TEST(LevelBookJson, FastAndCheckedReadersAgreeOnDamagedBooks) {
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
        std::string fast = Outcome(LevelBookJson::Parse, text);
        ASSERT_EQ(fast, Outcome(LevelBookJson::ParseChecked, text)) << text;
        accepted += fast.rfind("error: ", 0) != 0;
    }
    // Some damage is harmless (a space, a changed digit): both readers saw
    // books as well as errors.
    EXPECT_GT(accepted, 50);
    EXPECT_LT(accepted, 2950);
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
    auto folder =
        std::filesystem::temp_directory_path() /
        ("obverse_book_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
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
    std::filesystem::remove_all(folder);
}

TEST(LevelBookJson, LoadsAsTheLevelsDataAsset) {
    auto folder = std::filesystem::temp_directory_path() / "obverse_book_asset";
    std::filesystem::create_directories(folder);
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
    std::filesystem::remove_all(folder);
}

} // namespace
