// Tests of the level record: absent against empty lists, copies on set, and
// the progress a bare record answers.
#include "levels/level.h"

#include <gtest/gtest.h>

namespace {

TEST(Level, DefaultRecordIsEmpty) {
    Level level;
    EXPECT_FALSE(level.PieceDatas().has_value());
    EXPECT_FALSE(level.Moves().has_value());
    EXPECT_EQ(level.LevelNo(), 0);
    EXPECT_FALSE(level.Locked());
    EXPECT_EQ(level.Star(), 0);
}

TEST(Level, EmptyListIsNotAbsent) {
    Level level;
    level.SetPieceDatas(std::vector<PieceData>{});
    level.SetMoves(std::vector<engine::Vector2Int>{});
    ASSERT_TRUE(level.PieceDatas().has_value());
    ASSERT_TRUE(level.Moves().has_value());
    EXPECT_TRUE(level.PieceDatas()->empty());
    // An absent list and an empty one make different records.
    EXPECT_NE(level, Level());

    // Setting nullopt takes the list away again rather than emptying it.
    level.SetPieceDatas(std::nullopt);
    level.SetMoves(std::nullopt);
    EXPECT_EQ(level, Level());
}

TEST(Level, SettersKeepACopyOfTheSequence) {
    std::vector<PieceData> pieces{{{0, 0}, false}, {{1, 2}, true}};
    std::vector<engine::Vector2Int> moves{{1, 2}};
    Level level;
    level.SetPieceDatas(pieces);
    level.SetMoves(moves);
    level.SetLevelNo(7);

    // These edits to the caller's vectors would show in the checks below if the record only
    // referred to them.
    pieces[1].flip = false;
    pieces.push_back({{1, 3}, true});
    moves.clear();

    EXPECT_EQ(*level.PieceDatas(), (std::vector<PieceData>{{{0, 0}, false}, {{1, 2}, true}}));
    EXPECT_EQ(*level.Moves(), (std::vector<engine::Vector2Int>{{1, 2}}));
    EXPECT_EQ(level.LevelNo(), 7);
}

TEST(Level, CopiesShareTheirLists) {
    Level level(3, std::vector<PieceData>{{{0, 0}, true}}, std::vector<engine::Vector2Int>{{0, 0}});
    Level copy = level;
    // Comparing addresses rather than contents proves that the copy did not duplicate the list.
    // Sharing works because a setter gives its record another list and leaves the shared one as it
    // was.
    EXPECT_EQ(&*copy.PieceDatas(), &*level.PieceDatas());
    EXPECT_EQ(copy, level);

    // Setting a list on the copy gives it a list of its own.
    copy.SetPieceDatas(std::vector<PieceData>{});
    EXPECT_EQ(level.PieceDatas()->size(), 1u);
}

// A read view with progress, as the progress store wraps records.
class ProgressView : public ILevel {
public:
    explicit ProgressView(Level level) : _level(std::move(level)) {}
    const PieceList& PieceDatas() const override { return _level.PieceDatas(); }
    const MoveList& Moves() const override { return _level.Moves(); }
    int LevelNo() const override { return _level.LevelNo(); }
    // Locked and three stars differ from the false and 0 of a bare record, so progress carried
    // into a copy would be noticed.
    bool Locked() const override { return true; }
    int Star() const override { return 3; }

private:
    Level _level;
};

TEST(Level, RecordFromAReadViewDropsProgress) {
    Level stored(5, std::vector<PieceData>{{{1, 1}, false}}, std::nullopt);
    // The braces matter: with parentheses this would declare a function. The view is a temporary,
    // gone after this line, so the copy must keep its own hold on the lists.
    Level copy{ProgressView(stored)};
    EXPECT_EQ(copy, stored);
    EXPECT_FALSE(copy.Locked());
    EXPECT_EQ(copy.Star(), 0);
}

TEST(PieceData, EqualityAndHashFollowBothFields) {
    PieceData a{{1, 2}, true};
    EXPECT_EQ(a, (PieceData{{1, 2}, true}));
    EXPECT_NE(a, (PieceData{{1, 2}, false}));
    EXPECT_NE(a, (PieceData{{2, 1}, true}));
    EXPECT_EQ(std::hash<PieceData>()(a), std::hash<PieceData>()(PieceData{{1, 2}, true}));
    // Equal values must hash equal, while unequal ones may collide in general; this check pins
    // down that flip takes part in the hash.
    EXPECT_NE(std::hash<PieceData>()(a), std::hash<PieceData>()(PieceData{{1, 2}, false}));
}

} // namespace
