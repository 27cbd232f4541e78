// The level in play as the progress file keeps it: every source read back
// as written, the newest steps kept of a long history, and a fingerprint
// that is fixed for the same pieces and changes with any of them.
#include <gtest/gtest.h>

#include "levels/level_in_play.h"

namespace {

PlayStep Touch(int x, int y) {
    return {engine::Vector2Int{x, y}, std::nullopt};
}

LevelInPlay WithHistory(LevelInPlay play) {
    play.pieces = "0123456789abcdef";
    play.history.now = {{true, false, true}, 2, true};
    play.history.undo = {Touch(1, 2),
                         {std::nullopt, BoardSnapshot{{false, false, true}, 5, true}},
                         Touch(0, 0),
                         Touch(2, 11)};
    play.history.redo = {Touch(3, 17)};
    return play;
}

TEST(LevelInPlay, EverySourceReadsBackAsWritten) {
    LevelInPlay book;
    book.level = 12;
    LevelInPlay code;
    code.source = LevelInPlay::Source::Code;
    code.code = "OB1-ABC";
    LevelInPlay daily;
    daily.source = LevelInPlay::Source::Daily;
    daily.date = "2027-01-03";
    LevelInPlay endless;
    endless.source = LevelInPlay::Source::Endless;
    endless.difficulty = 2;
    endless.seed = 18446744073709551615ull; // more than a JSON number holds exactly
    endless.index = 7;
    for (const LevelInPlay& play : {book, code, daily, endless}) {
        const LevelInPlay kept = WithHistory(play);
        EXPECT_EQ(LevelInPlay::FromJsonText(kept.ToJsonText()), kept) << kept.ToJsonText();
    }
}

TEST(LevelInPlay, ALongHistoryKeepsItsNewestSteps) {
    LevelInPlay play;
    play.level = 3;
    play.history.now = {{true}, 1500, false};
    for (int i = 0; i < 1500; ++i)
        play.history.undo.push_back(Touch(i % 5, 0));
    const LevelInPlay read = LevelInPlay::FromJsonText(play.ToJsonText());
    ASSERT_EQ(read.history.undo.size(), LevelInPlay::KEPT_STEPS);
    EXPECT_EQ(read.history.undo.back(), play.history.undo.back());
    EXPECT_EQ(read.history.undo.front(), play.history.undo[1500 - LevelInPlay::KEPT_STEPS]);
    EXPECT_EQ(read.history.now.touchCount, 1500);
}

TEST(LevelInPlay, TheFingerprintFollowsThePieces) {
    const std::vector<PieceData> pieces{{{0, 0}, true}, {{1, 3}, false}};
    EXPECT_EQ(LevelInPlay::Fingerprint(pieces), "f426643ae96bfc64"); // the same everywhere
    std::vector<PieceData> turned = pieces;
    turned[1].flip = true;
    std::vector<PieceData> moved = pieces;
    moved[1].coordinate = {1, 4};
    std::vector<PieceData> fewer = {pieces[0]};
    for (const auto& other : {turned, moved, fewer})
        EXPECT_NE(LevelInPlay::Fingerprint(other), LevelInPlay::Fingerprint(pieces));
}

// A kept state nested past the limit is refused (the game then starts the
// level afresh) before it costs a tree node per level; up to the limit a
// field the game does not know is stepped over.
TEST(LevelInPlay, NestingPastTheLimitIsRefused) {
    LevelInPlay play;
    play.level = 4;
    const std::string text = play.ToJsonText();
    auto withExtra = [&](int depth) {
        return text.substr(0, text.size() - 1) + R"(,"extra":)" + std::string(depth, '[') +
               std::string(depth, ']') + "}";
    };
    EXPECT_EQ(LevelInPlay::FromJsonText(withExtra(15)), play) << "16 levels in all";
    for (int depth : {16, 1000000}) {
        try {
            LevelInPlay::FromJsonText(withExtra(depth));
            ADD_FAILURE() << depth << " levels read";
        } catch (const LevelInPlay::Unreadable& error) {
            EXPECT_STREQ(error.what(), "it is nested deeper than 16 levels") << depth;
        }
    }
}

// As many steps as the game ever keeps, each of the longest kind, read back;
// a text of many more values is refused before it is built as a tree.
TEST(LevelInPlay, AStateLongerThanTheGameWritesIsRefused) {
    LevelInPlay play;
    play.level = 4;
    play.pieces = "x";
    play.history.now.sides = {true};
    for (std::size_t i = 0; i < LevelInPlay::KEPT_STEPS; ++i)
        for (auto* steps : {&play.history.undo, &play.history.redo})
            steps->push_back(PlayStep{std::nullopt, BoardSnapshot{{false}, 3, true}});
    EXPECT_EQ(LevelInPlay::FromJsonText(play.ToJsonText()), play);

    LevelInPlay plain;
    const std::string text = plain.ToJsonText();
    std::string wide = "[0";
    for (std::size_t i = 0; i < 20 * LevelInPlay::KEPT_STEPS; ++i)
        wide += ",0";
    wide += "]";
    try {
        LevelInPlay::FromJsonText(text.substr(0, text.size() - 1) + R"(,"extra":)" + wide + "}");
        ADD_FAILURE() << "read";
    } catch (const LevelInPlay::Unreadable& error) {
        EXPECT_STREQ(error.what(), "it holds more than 16000 values");
    }
}

} // namespace
