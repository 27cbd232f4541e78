// The "BoardTest" scene played through the runner: tap-tile reaches the
// tile through the real pointer path, and the dump shows the play state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/core/screen.h"
#include "engine/script/script_runner.h"
#include "scenes/board_commands.h"
#include "scenes/board_test_scene.h"
#include "tests/board/board_fixture.h"

namespace {

// Plays the board test scene in the fixture's runtime by feeding script lines to a runner. The
// scene is registered before it is loaded, and the commands before a test uses tap-tile. Members
// are built in the order they are declared, so out must stay above runner, which is constructed
// with it.
struct BoardScene : boardtest::RuntimeTest {
    std::ostringstream out;
    engine::ScriptRunner runner{rt, out};

    BoardScene() {
        scenes::RegisterBoardScenes();
        scenes::RegisterBoardCommands();
        rt.LoadSceneNow(scenes::kBoardTestScene);
    }
    GameBoard& Board() const { return *rt.FindObjectsOfType<GameBoard>().at(0); }
    // out gathers the output of every RunText call in a test, so the last non-empty line is the
    // newest. That line is the state only if the script ended with dump; with no output at all,
    // the parse throws.
    nlohmann::json LastDump() const {
        std::istringstream lines(out.str());
        std::string line, last;
        while (std::getline(lines, line))
            if (!line.empty()) last = line;
        return nlohmann::json::parse(last);
    }
};

} // namespace

TEST_F(BoardScene, HoldsAFullFiveCycleBoardThatFitsAPortraitScreen) {
    runner.RunText("frames 20\n");
    GameBoard& board = Board();
    // Cycle 0 is a single tile and cycle x holds 6x, so five cycles give 1 + 6 + 12 + 18 + 24 =
    // 61.
    ASSERT_EQ(board.BoardTiles().size(), 61u);
    EXPECT_TRUE(board.Intractable);
    EXPECT_FALSE(board.Result());
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (BoardTile* tile : board.BoardTiles()) {
        ASSERT_NE(tile->Piece(), nullptr);
        const engine::Vector3 p = tile->transform().position();
        const engine::Vector2 half = tile->Size() * 0.5f;
        // Two opposite corners are enough: with tile and camera upright they hold the smallest and
        // largest x and y.
        for (engine::Vector3 corner : {p + engine::Vector3{-half.x, -half.y, 0.f},
                                       p + engine::Vector3{half.x, half.y, 0.f}}) {
            engine::Vector3 s = camera->WorldToScreenPoint(corner);
            EXPECT_GE(s.x, 0.f);
            EXPECT_LE(s.x, static_cast<float>(engine::Screen::width()));
            EXPECT_GE(s.y, 0.f);
            EXPECT_LE(s.y, static_cast<float>(engine::Screen::height()));
        }
    }
}

TEST_F(BoardScene, TappingTheTwoScrambledTilesSolvesIt) {
    runner.RunText("frames 20\n"
                   "tap-tile 0 0\n"
                   "frames 3\n"
                   "dump\n");
    nlohmann::json state = LastDump();
    nlohmann::json board;
    int pieces = 0;
    for (const auto& entry : state["objects"]) {
        // If no object carries a board entry, board stays null and the comparison below fails.
        if (entry.contains("board")) board = entry["board"];
        if (entry.contains("piece")) ++pieces;
    }
    EXPECT_EQ(pieces, 61);
    EXPECT_EQ(board, (nlohmann::json{{"touchCount", 1},
                                     {"result", nullptr},
                                     {"dirty", true},
                                     {"hinted", false},
                                     {"intractable", true},
                                     {"undo", 1},
                                     {"redo", 0}}));

    runner.RunText("tap-tile 2 3\nwait 1\n");
    // Comparing with an optional that holds true asks for a result that is both present and true.
    EXPECT_EQ(Board().Result(), std::optional<bool>(true));
    EXPECT_EQ(Board().TouchCount, 2);
}

TEST_F(BoardScene, TapTileRefusesATileOffTheBoard) {
    // Five cycles are numbered 0 to 4, so cycle 5 is the first one outside the board.
    EXPECT_THROW(runner.RunText("tap-tile 5 0\n"), engine::ScriptError);
}
