// What the board draws agrees with what the game holds: the glowing hint
// piece shows the side it really has (checked in pixels, and against a
// stored picture of level 1's first-run mark), and the dump names where each
// tile and piece lies on the screen, so that a tap there reaches it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/testing/headless_screen.h"
#include "tests/e2e/game_session.h"
#include "tests/engine/golden_image.h"

namespace {

using e2e::Coord;
using e2e::GameSession;

using Colour = std::array<int, 3>;

struct TruthfulBoard : GameSession {
    // The colour drawn at the centre of the piece on `c`, as the player sees it.
    Colour ColourAt(const engine::PngImage& image, Coord c) const {
        const auto screen = PieceAt(c)["screen"];
        const int x = static_cast<int>(std::lround(screen[0].get<float>()));
        const int y = static_cast<int>(std::lround(screen[1].get<float>()));
        const std::size_t i = static_cast<std::size_t>((y * image.width + x) * 4);
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }
};

int Distance(Colour a, Colour b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Which face a colour shows: the face colours differ a lot, while shading,
// scale and the glow move a face's own colour by a few levels only.
::testing::AssertionResult Shows(Colour seen, Colour face, Colour otherFace) {
    if (Distance(seen, face) * 4 < Distance(seen, otherFace)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << seen[0] << ", " << seen[1] << ", " << seen[2] << ") is not the face ("
           << face[0] << ", " << face[1] << ", " << face[2] << ")";
}

// Level 1 from a fresh install: the middle three of its column, (0, 0),
// (1, 0) and (1, 3), show the flipped side, the ends such as (2, 0) the
// unflipped one, and the guide marks the middle piece's touch.
constexpr Coord kHinted{0, 0}, kFlipped{1, 0}, kUnflipped{2, 0};

TEST_F(TruthfulBoard, TheGlowingHintPieceShowsItsOwnSideAllTheWayIntoItsTouch) {
    StartToMain();
    ASSERT_EQ(Hinted(), kHinted);
    ASSERT_EQ(PieceAt(kHinted)["flip"], true);
    ASSERT_EQ(PieceAt(kUnflipped)["flip"], false);

    const auto first = engine::HeadlessScreen::Render();
    const Colour flippedFace = ColourAt(first, kFlipped);
    const Colour unflippedFace = ColourAt(first, kUnflipped);
    ASSERT_GT(Distance(flippedFace, unflippedFace), 60) << "the two faces must differ";
    // A full wobble (it tilts and swells for about 0.8 s each way) and on.
    for (int frame = 0; frame < 120; frame += 6) {
        EXPECT_TRUE(
            Shows(ColourAt(engine::HeadlessScreen::Render(), kHinted), flippedFace, unflippedFace))
            << "frame " << frame;
        Frames(6);
    }

    // The touch turns it from the face it showed: in the frame of the touch
    // it still shows that face, and it ends on the other.
    TapTile(kHinted);
    Frames(1);
    EXPECT_TRUE(
        Shows(ColourAt(engine::HeadlessScreen::Render(), kHinted), flippedFace, unflippedFace));
    Wait(0.5f);
    EXPECT_EQ(PieceAt(kHinted)["flip"], false);
    EXPECT_TRUE(
        Shows(ColourAt(engine::HeadlessScreen::Render(), kHinted), unflippedFace, flippedFace));
}

TEST_F(TruthfulBoard, LevelOneWithTheGuidesMarkUpLooksAsStored) {
    width = 540;
    height = 960;
    // Timed from the frame the hint begins, whatever start-up takes.
    Start();
    for (int i = 0; i < 300 && !Hinted(); ++i)
        Frames(1);
    ASSERT_EQ(Hinted(), kHinted);
    Wait(0.5f);
    ASSERT_EQ(Panel(kCover), "");
    // The board alone: the controls around it change with the screens.
    const auto frame = engine::HeadlessScreen::Render();
    golden::ExpectGolden("level1_guide_mark", golden::Crop(frame, 0, 200, 540, 550));
}

TEST_F(TruthfulBoard, TheDumpPlacesEveryTileAndPieceWhereATapReachesIt) {
    seed = {{"TutorialShowed", 1}};
    StartToMain();
    const nlohmann::json state = State();
    int tiles = 0;
    for (const auto& o : state["objects"]) {
        if (!o.contains("tile")) continue;
        ++tiles;
        const auto& screen = o["tile"]["screen"];
        ASSERT_TRUE(screen.is_array()) << o;
        // The rings the level leaves unused are faded out, off the frame.
        if (!o["tile"].value("drawn", true)) continue;
        EXPECT_GE(screen[0].get<float>(), 0.f);
        EXPECT_LE(screen[0].get<float>(), static_cast<float>(width));
        EXPECT_GE(screen[1].get<float>(), 0.f);
        EXPECT_LE(screen[1].get<float>(), static_cast<float>(height));
    }
    EXPECT_EQ(tiles, 61); // five cycles

    // Each piece stands on the centre of its tile, and a plain tap at the
    // dumped point touches exactly that piece.
    const auto piece = PieceAt(kUnflipped);
    for (const auto& o : state["objects"]) {
        if (o.contains("tile") && o["tile"]["x"] == kUnflipped.x &&
            o["tile"]["y"] == kUnflipped.y) {
            EXPECT_EQ(o["tile"]["screen"], piece["screen"]);
        }
    }
    Run("tap " + std::to_string(piece["screen"][0].get<float>()) + " " +
        std::to_string(piece["screen"][1].get<float>()) + "\nframes 2\n");
    EXPECT_EQ(Board()["touchCount"], 1);
    EXPECT_EQ(PieceAt(kUnflipped)["flip"], true);
}

TEST_F(TruthfulBoard, TheMovesLineFollowsEveryTouchUndoAndRestartInItsFrame) {
    // Level 18's shortest solution has five moves: two touches never solve it.
    seed = {{"TutorialShowed", 1}, {"Lock_18", 0}};
    StartToMain();
    ASSERT_EQ(LevelNo(), 18);
    const auto moves = Moves();
    const std::string line = "UI/GamePlayPanel/LevelPanel/Moves";
    const std::string best = std::to_string(Moves().size());
    // Frame by frame, the line says what the board holds, so it changes in
    // the very frame of each touch, undo and restart.
    auto follow = [&](const std::string& command, int touches) {
        Run(command);
        for (int frame = 0; frame < 4; ++frame) {
            Frames(1);
            EXPECT_EQ(Text(line),
                      "Moves " + Board()["touchCount"].dump() + " \u00b7 Fewest " + best)
                << command << " frame " << frame;
        }
        EXPECT_EQ(Board()["touchCount"], touches) << command;
    };
    EXPECT_EQ(Text(line), "Moves 0 \u00b7 Fewest " + best);
    follow(fmt::format("tap-tile {} {}\n", moves[1].x, moves[1].y), 1);
    follow(fmt::format("tap-tile {} {}\n", moves[2].x, moves[2].y), 2);
    follow("press UI/GamePlayPanel/BottomBar/Undo\n", 1);
    follow("press UI/GamePlayPanel/BottomBar/Restart\n", 0);
}

} // namespace
