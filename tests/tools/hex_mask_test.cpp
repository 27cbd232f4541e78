// Tests of the hex masks the level shapes are drawn in.
#include "tools/obverse-levels/hex_mask.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2Int;

// A tile is written as {ring, place}: ring 0 is the centre, and places run clockwise from the top.
// In ring 1, up is 0, upper right 1, down 3 and lower left 4. The result is in that order, not in
// reading order.
TEST(HexMask, TilesOfARadiusOneMask) {
    // Up, upper right, centre, lower left, down: one tile of each kind.
    auto tiles = HexMask::Parse(R"(
           #
        .     #
           #
        #     .
           #
    )");
    EXPECT_EQ(tiles, (std::vector<Vector2Int>{{0, 0}, {1, 0}, {1, 1}, {1, 3}, {1, 4}}));
}

TEST(HexMask, MarkedTouchesArePiecesToo) {
    const char* mask = R"(
           #
        .     @
           @
        #     .
           .
    )";
    EXPECT_EQ(HexMask::Parse(mask), (std::vector<Vector2Int>{{0, 0}, {1, 0}, {1, 1}, {1, 4}}));
    EXPECT_EQ(HexMask::Touched(mask), (std::vector<Vector2Int>{{0, 0}, {1, 1}}));
    EXPECT_TRUE(HexMask::Touched("   #\n.     .\n   #\n.     .\n   #\n").empty());
}

TEST(HexMask, DrawingAndReadingAgree) {
    // Every tile of a board of 5 cycles, alone: drawn, then read back.
    for (int index = 0; index < 61; ++index) {
        // Turns an index into a tile. Ring x starts at 1 + 3x(x - 1) and holds 6x tiles: index 8
        // passes ring 1, since ring 2 starts at 7, and stops there, since ring 3 starts at 19,
        // giving {2, 1}.
        int x = 1;
        while (index > 0 && 1 + 3 * (x + 1) * x <= index)
            ++x;
        Vector2Int tile =
            index == 0 ? Vector2Int{0, 0} : Vector2Int{x, index - 1 - 3 * x * (x - 1)};
        std::string drawing = HexMask::Draw({{tile, true}}, 4);
        // Draw shows a flipped piece as x, which is not a mask sign, so it becomes # before
        // reading back.
        for (char& c : drawing)
            if (c == 'x') c = '#';
        ASSERT_EQ(HexMask::Parse(drawing), (std::vector<Vector2Int>{tile})) << drawing;
    }
    // An unflipped piece is o, a flipped one x, and a touch makes the letter a capital.
    EXPECT_EQ(HexMask::Draw({{{0, 0}, false}, {{1, 0}, true}}, 1, {{1, 0}}),
              "   X\n.     .\n   o\n.     .\n   .\n");
}

TEST(HexMask, RefusesMisplacedDrawing) {
    struct Case {
        const char* mask;
        const char* message;
    };
    const Case cases[] = {
        {"   #\n.     .\n   #\n", "a mask has 4R + 1 lines for a radius R, not 3"},
        {"   #\n.  #  .\n   #\n.     .\n   #\n", "line 2, column 4: no tile here, found '#'"},
        {"   #\n.     .\n    \n.     .\n   #\n",
         "line 3, column 4: a tile is drawn here ('#', '@' or '.')"},
        {"   #\n.     .  #\n   #\n.     .\n   #\n", "line 2: drawn right of the board"},
        {"     #\n  .     .\n     #\n  .     .\n #   #\n", "line 5: drawn left of the board"},
    };
    for (const Case& c : cases) {
        try {
            HexMask::Parse(c.mask);
            // Reached only when Parse accepts the mask.
            ADD_FAILURE() << "accepted:\n" << c.mask;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
