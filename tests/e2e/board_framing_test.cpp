// The board framed to the level: a level on the inner rings is drawn large
// enough to touch on a phone (tiles at least 48 CSS pixels across at
// 1170 x 2532, three device pixels each), the frame glides between a small
// and a large level and a tap still lands where the tile is drawn, and the
// editor keeps the whole board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/editor_scene.h"
#include "scenes/scenes.h"
#include "tests/e2e/game_session.h"

namespace {

using e2e::Coord;

// The book's first levels on the first, third and outermost ring.
constexpr int kFirstRingLevel = 1;
constexpr int kThirdRingLevel = 13;
constexpr int kLastRingTwoLevel = 12;
constexpr int kWholeBoardLevel = 24;

struct DrawnTile {
    Coord at;
    float x, y;          // the centre, in pixels from the top left
    float width, height; // the drawn extent, in pixels
};

struct BoardFraming : e2e::GameSession {
    // Plays from a start with every level up to `level` open and no other
    // level in play, so the game opens on that one.
    void StartOn(int level) {
        seed = {{"TutorialShowed", 1}};
        forget = {"LevelInPlay"};
        for (int n = 1; n <= level; ++n)
            seed["Lock_" + std::to_string(n)] = 0;
        StartToMain();
        ASSERT_EQ(LevelNo(), level);
    }

    std::vector<DrawnTile> DrawnTiles() const {
        std::vector<DrawnTile> tiles;
        const nlohmann::json state = State();
        for (const auto& o : state["objects"]) {
            if (!o.contains("tile") || !o["tile"].value("drawn", true)) continue;
            const auto& t = o["tile"];
            tiles.push_back({{t["x"].get<int>(), t["y"].get<int>()},
                             t["screen"][0].get<float>(),
                             t["screen"][1].get<float>(),
                             t["size"][0].get<float>(),
                             t["size"][1].get<float>()});
        }
        return tiles;
    }
    // How large the centre tile is drawn: its narrower extent, flat side to
    // flat side.
    float TileAcross() const {
        for (const DrawnTile& t : DrawnTiles())
            if (t.at == Coord{0, 0}) return std::min(t.width, t.height);
        return 0.f;
    }
    // A tile holding a piece, as the level stands.
    Coord APiece() const {
        const nlohmann::json state = State();
        for (const auto& o : state["objects"])
            if (o.contains("piece"))
                return {o["piece"]["x"].get<int>(), o["piece"]["y"].get<int>()};
        return {};
    }
    int Touches() const { return Board()["touchCount"].get<int>(); }
};

TEST_F(BoardFraming, AnInnerRingsLevelDrawsItsTilesAThumbWideOnAPhone) {
    width = 1170;
    height = 2532;
    constexpr float kCssPixel = 3.f;
    struct Case {
        int level;
        int outermostDrawnRing;
    };
    for (const Case c : {Case{kFirstRingLevel, 2}, Case{kThirdRingLevel, 3}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StartOn(c.level);
        const std::vector<DrawnTile> tiles = DrawnTiles();
        int outermost = 0;
        for (const DrawnTile& t : tiles) {
            outermost = std::max(outermost, t.at.x);
            EXPECT_GE(std::min(t.width, t.height) / kCssPixel, 48.f);
            // Wholly on the screen, with room to spare at the sides.
            EXPECT_GE(t.x - t.width / 2.f, 0.f);
            EXPECT_LE(t.x + t.width / 2.f, static_cast<float>(width));
        }
        // The rings beyond the level's own are put away, with the ring
        // around a level of the first ring kept.
        EXPECT_EQ(outermost, c.outermostDrawnRing);
    }
    // A level on every ring keeps the whole board, as large as it was.
    StartOn(kWholeBoardLevel);
    EXPECT_EQ(DrawnTiles().size(), 61u);
    EXPECT_LT(TileAcross() / kCssPixel, 48.f);
}

TEST_F(BoardFraming, TheFrameGlidesBetweenASmallAndALargeLevelAndTapsStillHit) {
    StartOn(kWholeBoardLevel);
    const float whole = TileAcross();
    ASSERT_GT(whole, 0.f);

    // Back to a level of three rings: the camera closes in frame by frame.
    Press("UI/GamePlayPanel/LevelPanel/Previous");
    ASSERT_EQ(LevelNo(), kWholeBoardLevel - 1);
    std::vector<float> sizes{whole};
    for (int i = 0; i < 60; ++i) {
        sizes.push_back(TileAcross());
        Frames(1);
    }
    sizes.push_back(TileAcross());
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end())) << "the zoom goes one way";
    const float close = sizes.back();
    EXPECT_GT(close, whole * 1.2f);
    // Gradual: several frames in between the two sizes, none a jump of more
    // than a fifth of the change.
    int between = 0;
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        if (sizes[i] > whole && sizes[i] < close) ++between;
        EXPECT_LE(sizes[i] - sizes[i - 1], (close - whole) / 5.f) << "frame " << i;
    }
    EXPECT_GE(between, 10);

    // A tap on the drawn piece touches it.
    const Coord piece = APiece();
    TapTile(piece);
    Frames(2);
    EXPECT_EQ(Touches(), 1);

    // On to the level on every ring: the frame goes back to the whole board.
    Press("UI/GamePlayPanel/LevelPanel/Next");
    ASSERT_EQ(LevelNo(), kWholeBoardLevel);
    Wait(1.f);
    EXPECT_FLOAT_EQ(TileAcross(), whole);
    EXPECT_EQ(DrawnTiles().size(), 61u);
    TapTile(APiece());
    Frames(2);
    EXPECT_EQ(Touches(), 1);
}

TEST_F(BoardFraming, WithReducedMotionTheNewFrameComesAtOnce) {
    StartOn(kWholeBoardLevel);
    const float whole = TileAcross();
    // The player's switch, as the settings card keeps it.
    engine::Preferences::SetInt("IsReducedMotion", 1);
    Press("UI/GamePlayPanel/LevelPanel/Previous");
    ASSERT_EQ(LevelNo(), kWholeBoardLevel - 1);
    const float close = TileAcross();
    EXPECT_GT(close, whole * 1.2f);
    Wait(1.f);
    EXPECT_FLOAT_EQ(TileAcross(), close);
    for (const DrawnTile& t : DrawnTiles())
        EXPECT_LE(t.at.x, 3) << "a ring beyond the level's still shows";
    TapTile(APiece());
    Frames(2);
    EXPECT_EQ(Touches(), 1);
}

TEST_F(BoardFraming, BetweenTwoLevelsOfTheSameRingsTheFrameHoldsStill) {
    StartOn(kLastRingTwoLevel);
    const float ringTwo = TileAcross();
    Press("UI/GamePlayPanel/LevelPanel/Previous");
    for (int i = 0; i < 30; ++i) {
        EXPECT_FLOAT_EQ(TileAcross(), ringTwo);
        Frames(1);
    }
}

TEST_F(BoardFraming, TheEditorKeepsTheWholeBoard) {
    startScene = scenes::kEditorStartScene;
    Start();
    for (int i = 0; i < 300 && Scene() != scenes::kEditorScene; ++i)
        Frames(1);
    ASSERT_EQ(Scene(), scenes::kEditorScene);
    Wait(0.5f);
    const std::vector<DrawnTile> tiles = DrawnTiles();
    ASSERT_EQ(tiles.size(), 61u);
    for (const DrawnTile& t : tiles) {
        EXPECT_GE(t.x, 0.f);
        EXPECT_LE(t.x, static_cast<float>(width));
        EXPECT_GE(t.y, 0.f);
        EXPECT_LE(t.y, static_cast<float>(height));
    }
}

} // namespace
