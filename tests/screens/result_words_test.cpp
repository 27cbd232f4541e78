// What the level complete card says about a solve.
#include "screens/result_words.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultWords, TheHeadingFitsTheStars) {
    EXPECT_EQ(ResultWords::Heading(3), "Perfect!");
    EXPECT_EQ(ResultWords::Heading(2), "Solved!");
    EXPECT_EQ(ResultWords::Heading(1), "Solved!");
    EXPECT_EQ(ResultWords::HintNote(true), "Solved with a hint");
    EXPECT_EQ(ResultWords::HintNote(false), "");
}

TEST(ResultWords, TheNextStarNamesWhatWouldHaveEarnedIt) {
    struct Case {
        int stars;
        bool hinted;
        int moves, fewest;
        const char* line;
    };
    const Case cases[] = {
        {3, false, 3, 3, "All stars earned"},
        {2, false, 4, 3, "Next star: solve in 3 moves"},
        {1, false, 5, 3, "Next star: solve in 4 moves"},
        {2, false, 6, 5, "Next star: solve in 5 moves"},
        {2, false, 8, 6, "Next star: solve in 7 moves"}, // one over still earns three
        {1, false, 4, 2, "Next star: solve in 3 moves"},
        {2, false, 2, 1, "Next star: solve in 1 move"},
        // A hint was all that held the rating down.
        {1, true, 3, 3, "Next star: solve without a hint"},
        {1, true, 6, 5, "Next star: solve without a hint"},
        // The touches alone would have earned one star too.
        {1, true, 9, 5, "Next star: 7 moves, no hint"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultWords::NextStar(c.stars, c.hinted, c.moves, c.fewest), c.line)
            << c.stars << " stars, " << c.moves << " of " << c.fewest
            << (c.hinted ? " hinted" : "");
}

} // namespace
