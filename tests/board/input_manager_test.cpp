// Touch input: a new press of the primary pointer clicks the topmost
// interactive tile under it, unless a UI control is in the way.
#include <gtest/gtest.h>

#include "board/input_manager.h"
#include "board_fixture.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

using boardtest::TileAt;
using engine::Vector2;
using engine::Vector3;

namespace {

// Drives the InputManager through the engine's real input queue instead of calling it directly.
// The fixture sets up a camera and an InputManager, world positions become screen points through
// that camera, and each queued event is followed by a frame in which it takes effect. What the
// manager chose shows up either as a real board's TouchCount and flipped pieces, or as names that
// probe tiles of a chosen rank append to the shared clicks list. That list is not cleared within a
// test, so later expectations include earlier taps.
class ProbeTile : public Tile {
public:
    int order = 0;
    int Order() const override { return order; }
};

struct InputTest : boardtest::RuntimeTest {
    engine::Camera& camera = boardtest::MakeCamera(5.f);
    std::vector<std::string> clicks;

    // Members are initialized before this body runs, so the camera already exists when the
    // InputManager is added.
    InputTest() { engine::SceneObject::Create("InputManager").AddComponent<InputManager>(); }

    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera.WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Leaves the pointer down: a further press needs a Release first, which Tap takes care of.
    void Press(Vector2 screen) {
        engine::Input::QueuePointerDown(screen);
        Frame();
    }
    void Release(Vector2 screen) {
        engine::Input::QueuePointerUp(screen);
        Frame();
    }
    void Tap(Vector2 screen) {
        Press(screen);
        Release(screen);
    }
    // The subscription keeps the name pointer, not a copy of the text, so pass a string literal or
    // something else that outlives the tile.
    ProbeTile& Probe(const char* name, int order, Vector2 at = {}) {
        auto& object = engine::SceneObject::Create(name);
        object.transform().SetLocalPosition({at.x, at.y, 0.f});
        object.AddComponent<engine::BoxCollider2D>().size = {2.f, 2.f};
        auto& tile = object.AddComponent<ProbeTile>();
        tile.order = order;
        tile.Clicked.Subscribe([this, name](Tile&) { clicks.emplace_back(name); });
        return tile;
    }
    GameBoard& MakeBoard() {
        GameBoard& board = boardtest::MakeGameBoard(3);
        board.Intractable = true;
        board.Setup(boardtest::FullBoard(board));
        return board;
    }
};

} // namespace

TEST_F(InputTest, APressOnAPieceReachesTheTileUnderIt) {
    GameBoard& board = MakeBoard();
    Tap(ScreenOf(TileAt(board, 1, 1).transform().position()));
    EXPECT_EQ(board.TouchCount, 1);
    EXPECT_TRUE(TileAt(board, 1, 1).Piece()->Flip());
    EXPECT_TRUE(TileAt(board, 0, 0).Piece()->Flip());
    // A touch turns the pressed piece and its neighbours: the centre goes with (1, 1), while (1,
    // 4), across the centre from it, keeps its side.
    EXPECT_FALSE(TileAt(board, 1, 4).Piece()->Flip());
}

TEST_F(InputTest, APressOverAUiControlReachesNoTile) {
    GameBoard& board = MakeBoard();
    const Vector2 at = ScreenOf(TileAt(board, 0, 0).transform().position());
    auto& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    auto& button = engine::SceneObject::Create("Button", &canvas);
    auto& rect = button.AddComponent<engine::RectTransform>();
    // Anchored to the canvas's lower-left corner, the control can take the screen point as its
    // anchoredPosition unchanged.
    rect.SetAnchor({0.f, 0.f});
    rect.anchoredPosition = at;
    rect.sizeDelta = {200.f, 200.f};
    // An Image alone, with no Button component, is enough to keep the press from the board.
    button.AddComponent<engine::Image>();

    Tap(at);
    EXPECT_EQ(board.TouchCount, 0);
    // Beside the control the board is reachable.
    Tap(ScreenOf(TileAt(board, 2, 6).transform().position()));
    EXPECT_EQ(board.TouchCount, 1);
}

TEST_F(InputTest, APressOnNothingOrOnAColliderWithoutATileDoesNothing) {
    auto& plain = engine::SceneObject::Create("Plain");
    plain.AddComponent<engine::BoxCollider2D>().size = {2.f, 2.f};
    Tap(ScreenOf({0.f, 0.f, 0.f}));
    Tap(ScreenOf({4.f, 4.f, 0.f}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, TheHighestRankThatAllowsInteractionWins) {
    ProbeTile& low = Probe("low", 0);
    ProbeTile& high = Probe("high", 1);
    Probe("elsewhere", 5, {3.f, 0.f}); // not under the press
    // The boxes are 2 wide: low and high span x from -1 to 1 and contain 0.5, while elsewhere
    // spans 2 to 4, so its rank of 5 doesn't count.
    const Vector2 at = ScreenOf({0.5f, 0.f, 0.f});
    Tap(at);
    EXPECT_EQ(clicks, std::vector<std::string>{"high"});

    high.SetInteraction(false);
    Tap(at);
    // The tile on top no longer allows interaction, so the press falls through to the next rank
    // instead of being lost.
    EXPECT_EQ(clicks, (std::vector<std::string>{"high", "low"}));

    low.SetInteraction(false);
    Tap(at);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(InputTest, AmongEqualRanksTheLastReportedWins) {
    Probe("first", 0);
    Probe("second", 0);
    // Created last but ranked lower, so it would take the click if order alone decided.
    Probe("below", -1);
    Tap(ScreenOf({0.f, 0.f, 0.f}));
    EXPECT_EQ(clicks, std::vector<std::string>{"second"});
}

TEST_F(InputTest, OnlyTheFrameOfThePressCounts) {
    Probe("tile", 0);
    const Vector2 at = ScreenOf({0.f, 0.f, 0.f});
    Press(at);
    Frames(10); // held
    EXPECT_EQ(clicks.size(), 1u);
    Release(at);
    EXPECT_EQ(clicks.size(), 1u);
    Tap(at);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(InputTest, ATouchOnAPhoneScreenClicksToo) {
    Probe("tile", 0);
    const Vector2 at = ScreenOf({0.f, 0.f, 0.f});
    engine::Input::QueueTouchBegan(7, at);
    Frame();
    engine::Input::QueueTouchEnded(7, at);
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"tile"});
}

TEST_F(InputTest, TwoTapsQueuedBeforeOneFrameEachClickTheirTile) {
    Probe("A", 0, {-3.f, 0.f});
    Probe("B", 0, {3.f, 0.f});
    const Vector2 a = ScreenOf({-3.f, 0.f, 0.f});
    const Vector2 b = ScreenOf({3.f, 0.f, 0.f});
    engine::Input::QueuePointerDown(a);
    engine::Input::QueuePointerUp(a);
    engine::Input::QueuePointerMove(b);
    engine::Input::QueuePointerDown(b);
    engine::Input::QueuePointerUp(b);
    // Both taps are queued before any frame runs. Folded into one frame, they would leave only the
    // last position, and A would miss its click; several frames let each press be seen at its own
    // point.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}
