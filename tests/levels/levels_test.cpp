// Tests of the level book: enumeration order, lookup of missing numbers,
// HasLevel with absent and empty piece lists, replacing and removing.
#include "levels/levels.h"

#include <gtest/gtest.h>

namespace {

// A record whose single piece's x tells records with one number apart.
Level Record(int number, int tag = 0) {
    // The piece sits at (tag, 0) and the record has no move list, so Tag can read the value back
    // later.
    return Level(number, std::vector<PieceData>{{{tag, 0}, false}}, std::nullopt);
}

// A template, because it needs nothing but a range of levels; it serves both the enumerated result
// and the stored list.
template <class Records>
std::vector<int> Numbers(const Records& levels) {
    std::vector<int> numbers;
    for (const Level& level : levels)
        numbers.push_back(level.LevelNo());
    return numbers;
}

// The record must hold a piece list with at least one entry, since neither the optional nor
// front() is checked here.
int Tag(const Level& level) {
    return level.PieceDatas()->front().coordinate.x;
}

TEST(Levels, DefaultNameIsLevels) {
    EXPECT_EQ(Levels::DEFAULT_NAME, "Levels");
}

TEST(Levels, EnumeratesInAscendingNumberKeepingStoredOrderOfEqualNumbers) {
    // The three records numbered 1 are spread among the others, so a sort that is not stable could
    // mix up the tags 10, 11 and 12.
    Levels book({Record(3), Record(1, 10), Record(2), Record(1, 11), Record(1, 12)});
    auto sorted = book.GetEnumerator();
    EXPECT_EQ(Numbers(sorted), (std::vector<int>{1, 1, 1, 2, 3}));
    EXPECT_EQ(Tag(sorted[0]), 10);
    EXPECT_EQ(Tag(sorted[1]), 11);
    EXPECT_EQ(Tag(sorted[2]), 12);
    // The stored list keeps its order.
    EXPECT_EQ(Numbers(book.StoredLevels()), (std::vector<int>{3, 1, 2, 1, 1}));
}

TEST(Levels, AnUnsortedBookStillEnumeratesInOrderAfterARemoval) {
    Levels book({Record(4), Record(2, 20), Record(3), Record(2, 21), Record(1)});
    // Removing leaves the stored list unsorted, as 4, 2, 2, 1; the ascending order comes from the
    // enumeration.
    book.RemoveLevel(3);
    EXPECT_EQ(Numbers(book.GetEnumerator()), (std::vector<int>{1, 2, 2, 4}));
    EXPECT_EQ(Tag(book.GetEnumerator()[1]), 20);
    EXPECT_EQ(Numbers(book.StoredLevels()), (std::vector<int>{4, 2, 2, 1}));
    book.AddOrUpdateLevel(Record(5));
    EXPECT_EQ(Numbers(book.GetEnumerator()), (std::vector<int>{1, 2, 2, 4, 5}));
}

TEST(Levels, LookupFindsFirstStoredRecordOrTheEmptyRecord) {
    Levels book({Record(2, 20), Record(2, 21)});
    EXPECT_EQ(Tag(book[2]), 20);

    // A missing number gives a record numbered 0 with both lists absent, not a failure, so callers
    // use HasLevel to tell the two apart.
    Level missing = book.Item(9);
    EXPECT_EQ(missing.LevelNo(), 0);
    EXPECT_FALSE(missing.PieceDatas().has_value());
    EXPECT_FALSE(missing.Moves().has_value());
    EXPECT_FALSE(missing.Locked());
    EXPECT_EQ(missing.Star(), 0);
    EXPECT_FALSE(book.HasLevel(9));
}

TEST(Levels, HasLevelNeedsAPieceList) {
    // Level 1 has moves but no piece list, and level 2 has a piece list with nothing in it.
    // Presence of the list decides, not its length.
    Levels book({Level(1, std::nullopt, std::vector<engine::Vector2Int>{{0, 0}}),
                 Level(2, std::vector<PieceData>{}, std::nullopt)});
    EXPECT_FALSE(book.HasLevel(1));
    EXPECT_TRUE(book.HasLevel(2));
    // The record without pieces is still in the book.
    EXPECT_EQ(Numbers(book.GetEnumerator()), (std::vector<int>{1, 2}));
}

TEST(Levels, AddingANewNumberSortsItIn) {
    Levels book;
    for (int n : {1, 2, 4})
        book.AddOrUpdateLevel(Record(n));
    // 3 arrives last but must land between 2 and 4.
    book.AddOrUpdateLevel(Record(3));
    EXPECT_EQ(Numbers(book.StoredLevels()), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Levels, AddingAKnownNumberReplacesTheFirstRecordOnly) {
    Levels book({Record(5), Record(2, 20), Record(2, 21)});
    book.AddOrUpdateLevel(Record(2, 22));
    // Stops the test here on a wrong count, because the checks below index into the list.
    ASSERT_EQ(book.Count(), 3u);
    // Replaced in place, then the list is sorted: 2 (new), 2 (old second), 5.
    EXPECT_EQ(Numbers(book.StoredLevels()), (std::vector<int>{2, 2, 5}));
    EXPECT_EQ(Tag(book.StoredLevels()[0]), 22);
    EXPECT_EQ(Tag(book.StoredLevels()[1]), 21);

    // Unlike the update, which touches one record, removal takes out both records numbered 2.
    // Removing the unknown number 8 afterwards changes nothing.
    book.RemoveLevel(2);
    EXPECT_EQ(Numbers(book.StoredLevels()), (std::vector<int>{5}));
    book.RemoveLevel(8);
    EXPECT_EQ(book.Count(), 1u);
}

TEST(Levels, RecordsHandedOutAreCopies) {
    Levels book({Record(1, 10)});
    Level copy = book[1];
    // Renumbering the copy and dropping its pieces must not reach the book, where level 1 keeps
    // its piece with tag 10.
    copy.SetLevelNo(4);
    copy.SetPieceDatas(std::nullopt);
    EXPECT_TRUE(book.HasLevel(1));
    EXPECT_EQ(Tag(book[1]), 10);
}

} // namespace
