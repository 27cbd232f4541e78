/*
 * Checks how the game settings are read from JSON text: the one identifier is kept and survives a
 * round trip through ToJsonText, while other content is skipped. Unusable text ends in a
 * runtime_error whose message starts with the name passed in beside it. Nesting is limited to 64
 * levels, and Nested supplies texts on both sides of that limit.
 */
#include "services/game_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Nested(2) gives "[[]]".
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(GameSettings, ReadsTheIdentifierAndDropsTheRest) {
    // The outer object and the "more" list are two levels, so 62 more reach exactly the 64
    // allowed; the refused case with 63 reaches 65.
    const GameSettings read = GameSettings::FromJsonText(
        R"({"other": {"deep": [1, 2, {"a": "b"}]}, "_iosAppId": "123", "more": [)" + Nested(62) +
            "]}",
        "GameSettings.json");
    EXPECT_EQ(read._iosAppId, "123");
    EXPECT_EQ(GameSettings::FromJsonText(read.ToJsonText(), "x")._iosAppId, "123");
}

TEST(GameSettings, RefusesTextsItCannotRead) {
    struct Case {
        std::string text;
        std::string message;
    };
    // A wrongly typed identifier does not hide a later syntax error, and a text nested too deeply
    // is reported as such even where its outermost value is no object.
    const Case cases[] = {
        {"{", "GameSettings.json: not valid JSON (parse error at line 1, column 2: syntax error "
              "while parsing object key - unexpected end of input; expected string literal)"},
        {R"(["_iosAppId"])", "GameSettings.json: expected an object"},
        {R"({"_iosAppId": 5})", "GameSettings.json: _iosAppId: expected a string"},
        {R"({"_iosAppId": {"x": 1}})", "GameSettings.json: _iosAppId: expected a string"},
        // A list or an object there is dropped as it is read, not built.
        {R"({"_iosAppId": [)" + Nested(60) + R"(, 1, 2, {"a": 3}]})",
         "GameSettings.json: _iosAppId: expected a string"},
        {R"({"_iosAppId": [1, 2], "other": })",
         "GameSettings.json: not valid JSON (parse error at line 1, column 32: syntax error while "
         "parsing value - unexpected '}'; expected '[', '{', or a literal)"},
        {R"({"more": [)" + Nested(63) + "]}", "GameSettings.json: nested deeper than 64 levels"},
        // A general parser would build a tree node per level before any check.
        {R"({"_iosAppId": "1", "more": )" + Nested(1000000) + "}",
         "GameSettings.json: nested deeper than 64 levels"},
        {Nested(1000000), "GameSettings.json: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // The trace is cut to 60 characters because the deepest texts are two million long.
        SCOPED_TRACE(c.text.substr(0, 60));
        try {
            GameSettings::FromJsonText(c.text, "GameSettings.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

} // namespace
