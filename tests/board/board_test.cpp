// The board and its tiles: building the tiles, finding them, seating pieces,
// routing clicks and resetting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "board_fixture.h"
#include "engine/core/errors.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"

using boardtest::Coords;
using boardtest::TileAt;
using engine::Vector2;
using engine::Vector2Int;

namespace {

// A board that builds its tiles at creation and notes its own reaction to
// clicks next to the event's.
class RecordingBoard : public Board {
public:
    // Borrowed from the fixture, which owns the list. OnTileClicked writes through it without a
    // check, so it has to be set before the first touch.
    std::vector<std::string>* journal = nullptr;

protected:
    // Gives the tests their tiles without a call of their own, so a Refresh in a test is a rebuild
    // over tiles that exist already.
    void Awake() override { Refresh(); }
    void OnTileClicked(BoardTile& tile) override {
        journal->push_back(fmt::format("own {},{}", tile.Coordinate().x, tile.Coordinate().y));
    }
};

struct BoardTest : boardtest::RuntimeTest {
    std::vector<std::string> journal;

    RecordingBoard& MakeBoard(int cycles, float h = 1.f) {
        // Awake has to wait until the fields below are set, since it builds the tiles from them.
        // The scope spans the whole function, so the tiles exist when the caller gets the board.
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("Board");
        auto& board = object.AddComponent<RecordingBoard>();
        board.journal = &journal;
        engine::SceneFields<Board>::SetBoardTileTemplate(board, boardtest::PlainTileTemplate(h));
        engine::SceneFields<Board>::SetCycles(board, cycles);
        engine::SceneFields<Board>::SetCenterHeight(board, h);
        engine::SceneFields<Board>::SetDebugCoordinate(board, true);
        return board;
    }
    Piece& MakePiece() { return boardtest::PlainPieceTemplate().Instantiate(); }
};

} // namespace

// The tile index counts outwards: the centre is 0, the first cycle takes 1 to 6 and the second 7
// to 18, which makes 1 + 6 + 12 = 19 tiles. The expected list is built in that order, so position
// i in it is tile index i.
TEST_F(BoardTest, BuildsOneTilePerCoordinateInTileIndexOrder) {
    Board& board = MakeBoard(3, 0.5f);
    board.transform().SetLocalPosition({1.f, 2.f, 0.f});
    // The board already has 19 tiles from Awake, built before it was moved. The rebuild has to
    // replace the list, not add to it (that would make 38), and place the new tiles from the moved
    // board.
    board.Refresh();
    Frame();
    ASSERT_EQ(board.BoardTiles().size(), 19u);
    Coords expected{{0, 0}};
    for (int y = 0; y < 6; ++y)
        expected.push_back({1, y});
    for (int y = 0; y < 12; ++y)
        expected.push_back({2, y});
    for (std::size_t i = 0; i < expected.size(); ++i) {
        BoardTile* tile = board.BoardTiles()[i];
        EXPECT_EQ(tile->Coordinate(), expected[i]);
        EXPECT_EQ(tile->sceneObject().parent(), &board.sceneObject());
        Vector2 p = board.GetPositionForCoordinate(expected[i]);
        EXPECT_NEAR(tile->transform().position().x, p.x, 1e-5f);
        EXPECT_NEAR(tile->transform().position().y, p.y, 1e-5f);
        EXPECT_TRUE(tile->Interaction());
    }
    // The old tiles are gone at the end of the frame; the list stays one list.
    EXPECT_EQ(board.sceneObject().GetComponentsInChildren<BoardTile>().size(), 19u);
    EXPECT_TRUE(BoardTile::DebugCoordinate());
}

// The lookup goes by the flat index and does not hold y to its cycle: (1, 6) is 1 + 6 = 7, the
// index of (2, 0), and (2, 11) is 7 + 11 = 18, the last tile. (3, 0) would be 19, one past the
// end, and (0, -1) lies before the start.
TEST_F(BoardTest, IndexerFindsTilesByTileIndex) {
    Board& board = MakeBoard(3);
    EXPECT_EQ(TileAt(board, 1, 6).Coordinate(), (Vector2Int{2, 0})); // y beyond its cycle
    EXPECT_EQ(TileAt(board, 2, 11).Coordinate(), (Vector2Int{2, 11}));
    EXPECT_THROW(board[(Vector2Int{3, 0})], engine::ArgumentOutOfRangeError);
    EXPECT_THROW(board[(Vector2Int{0, -1})], engine::ArgumentOutOfRangeError);
    Board& empty = MakeBoard(0);
    EXPECT_TRUE(empty.BoardTiles().empty());
    EXPECT_THROW(empty[(Vector2Int{0, 0})], engine::ArgumentOutOfRangeError);
}

// A seating is recorded in four places: the tile's piece, the piece's holder, its coordinate and
// its parent object. AddPiece sets them together; RemovePiece clears just the first two.
TEST_F(BoardTest, SeatingKeepsHolderParentAndCoordinateInStep) {
    Board& board = MakeBoard(3);
    Piece& piece = MakePiece();
    board.AddPiece(piece, {2, 3});
    BoardTile& tile = TileAt(board, 2, 3);
    EXPECT_EQ(tile.Piece(), &piece);
    EXPECT_EQ(piece.Holder(), &tile);
    EXPECT_EQ(piece.Coordinate(), (Vector2Int{2, 3}));
    EXPECT_EQ(piece.sceneObject().parent(), &tile.sceneObject());
    EXPECT_NEAR(piece.transform().position().x, tile.transform().position().x, 1e-5f);
    EXPECT_NEAR(piece.transform().position().y, tile.transform().position().y, 1e-5f);

    // A seated piece cannot be added again; the board is unchanged.
    EXPECT_THROW(board.AddPiece(piece, {1, 1}), engine::InvalidOperationError);
    EXPECT_EQ(TileAt(board, 1, 1).Piece(), nullptr);
    EXPECT_EQ(tile.Piece(), &piece);

    // Removing keeps the coordinate and the object where it is.
    board.RemovePiece(piece);
    EXPECT_EQ(tile.Piece(), nullptr);
    EXPECT_EQ(piece.Holder(), nullptr);
    EXPECT_EQ(piece.Coordinate(), (Vector2Int{2, 3}));
    EXPECT_EQ(piece.sceneObject().parent(), &tile.sceneObject());
    board.RemovePiece(piece); // no holder: nothing

    // Out of range: AddPiece changes nothing.
    EXPECT_THROW(board.AddPiece(piece, {5, 0}), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(piece.Holder(), nullptr);
}

TEST_F(BoardTest, MovePieceLeavesTheOldTileFirst) {
    Board& board = MakeBoard(3);
    Piece& piece = MakePiece();
    board.AddPiece(piece, {0, 0});
    board.MovePiece(piece, {1, 4});
    EXPECT_EQ(TileAt(board, 0, 0).Piece(), nullptr);
    EXPECT_EQ(TileAt(board, 1, 4).Piece(), &piece);
    EXPECT_EQ(piece.Coordinate(), (Vector2Int{1, 4}));
    // The piece keeps its world position: moving it on screen is the caller's.
    EXPECT_NEAR(piece.transform().position().y, 0.f, 1e-5f);

    // The piece is taken off its tile before the target is looked up, so a bad target leaves it on
    // no tile at all. A caller that wants it back has to seat it again.
    EXPECT_THROW(board.MovePiece(piece, {9, 9}), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(TileAt(board, 1, 4).Piece(), nullptr);
    EXPECT_EQ(piece.Holder(), nullptr);
}

TEST_F(BoardTest, APieceHeldBySomethingOtherThanABoardTileCannotBeTakenOff) {
    Board& board = MakeBoard(2);
    Piece& piece = MakePiece();
    Piece& other = MakePiece();
    piece.SetHolder(&other);
    // Taking off casts the holder to a board tile, and here the holder is another piece. MovePiece
    // takes off first, so it fails at the same cast and the target tile stays empty.
    EXPECT_THROW(board.RemovePiece(piece), engine::InvalidCastError);
    EXPECT_THROW(board.MovePiece(piece, {0, 0}), engine::InvalidCastError);
    EXPECT_EQ(TileAt(board, 0, 0).Piece(), nullptr);
}

// The old piece loses its holder but not its parent: its object still hangs under the tile beside
// the new one, and whoever replaces a piece this way has to deal with it.
TEST_F(BoardTest, SeatingANewPieceOnAnOccupiedTileUnseatsTheOldOne) {
    Board& board = MakeBoard(2);
    Piece& first = MakePiece();
    Piece& second = MakePiece();
    board.AddPiece(first, {1, 2});
    board.AddPiece(second, {1, 2});
    EXPECT_EQ(TileAt(board, 1, 2).Piece(), &second);
    EXPECT_EQ(first.Holder(), nullptr);
    EXPECT_EQ(first.sceneObject().parent(), &TileAt(board, 1, 2).sceneObject());
}

TEST_F(BoardTest, ATouchReachesTheBoardFirstAndTheEventSecond) {
    Board& board = MakeBoard(2);
    board.BoardTileClicked.Subscribe([&](BoardTile& tile) {
        journal.push_back(fmt::format("event {},{}", tile.Coordinate().x, tile.Coordinate().y));
    });
    board.TouchTile({1, 3});
    EXPECT_EQ(journal, (std::vector<std::string>{"own 1,3", "event 1,3"}));
    // Interaction is for presses to ask, not for the touch itself.
    TileAt(board, 0, 0).SetInteraction(false);
    // Adds two more entries, own and event, though the tile's interaction is off. The touch off
    // the board below fails at the tile lookup, before either is told, so the count stays at 4.
    board.TouchTile({0, 0});
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_THROW(board.TouchTile({2, 0}), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(BoardTest, ResetHidesEveryPieceAndEmptiesTheTiles) {
    Board& board = MakeBoard(2);
    board.ResetBoard(); // no pieces: nothing happens
    EXPECT_EQ(rt.RunningRoutineCount(), 0u);

    // These handles read false once their piece is gone. They are taken while seating because the
    // tiles forget their pieces at the reset and could not be asked afterwards.
    std::vector<engine::Ref<Piece>> pieces;
    for (Vector2Int c : {Vector2Int{0, 0}, Vector2Int{1, 1}}) {
        Piece& piece = MakePiece();
        board.AddPiece(piece, c);
        pieces.emplace_back(piece);
    }
    board.ResetBoard();
    for (BoardTile* tile : board.BoardTiles())
        EXPECT_EQ(tile->Piece(), nullptr);
    EXPECT_TRUE(pieces[0] && pieces[1]); // still shrinking
    Frames(30);
    EXPECT_FALSE(pieces[0] || pieces[1]);
    EXPECT_EQ(board.BoardTiles().size(), 7u);
}

TEST_F(BoardTest, TheFKeyTurnsEverySeatedPieceAboutTheSixtyDegreeAxis) {
    Board& board = MakeBoard(2);
    Piece& centre = MakePiece();
    Piece& side = MakePiece();
    Piece& loose = MakePiece(); // on no tile: not the board's
    board.AddPiece(centre, {0, 0});
    board.AddPiece(side, {1, 3});
    // One piece starts on the other side, so the key has to toggle: a key that just set the
    // flipped side would pass for the centre and fail here.
    side.SetFlip(true, false);
    Frame();
    engine::Input::QueueKeyDown(engine::Key::F);
    Frame();
    EXPECT_TRUE(centre.Flip());
    EXPECT_FALSE(side.Flip());
    EXPECT_FALSE(loose.Flip());
    Frames(30);
    // (0.5, 0.866) is (cos 60°, sin 60°), an axis sixty degrees up from x. The thirty frames
    // before, half a second, are enough for the half turn to finish.
    const engine::Quaternion turned = engine::Quaternion::AngleAxis(180.f, {0.5f, 0.8660254f, 0.f});
    EXPECT_LT(engine::Angle(centre.transform().rotation(), turned), 0.05f);
    Frames(3); // no key, no flip
    EXPECT_TRUE(centre.Flip());
    EXPECT_FALSE(side.Flip());
}

TEST_F(BoardTest, TilesTintAndSizeTheirSprite) {
    Board& board = MakeBoard(2);
    BoardTile& tile = TileAt(board, 1, 0);
    tile.SetHighlight(true);
    EXPECT_TRUE(tile.Highlight());
    EXPECT_EQ(tile.Color(), (engine::Color{1.f, 0.f, 0.f, 1.f}));
    tile.SetHighlight(false);
    EXPECT_EQ(tile.Color(), (engine::Color{0.5f, 0.5f, 0.5f, 1.f}));
    tile.SetColor(engine::Color{0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(tile.GetComponent<engine::SpriteRenderer>()->color(),
              (engine::Color{0.f, 1.f, 0.f, 1.f}));
    tile.SetSize({3.f, 4.f});
    EXPECT_EQ(tile.Size(), (Vector2{3.f, 4.f}));
}

TEST_F(BoardTest, DebugLabelShowsTheCoordinateAtTheTile) {
    // The label is placed through this camera. Screen y runs down from the top, so the 384 px are
    // subtracted: 960 - 384 - 10 = 566, where the 10, like the 20 in x, is half the label's size
    // and centres it on the tile.
    boardtest::MakeCamera(5.f);
    Board& board = MakeBoard(2);
    BoardTile& tile = TileAt(board, 1, 0); // (0, 2) in the world
    auto label = tile.DebugCoordinateLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "1,0");
    EXPECT_EQ(label->fontSize, 25);
    // 1920 px show 10 units: (0, 2) is 384 px above the middle.
    EXPECT_NEAR(label->rect.x, 540.f - 20.f, 1e-3f);
    EXPECT_NEAR(label->rect.y, 960.f - 384.f - 10.f, 1e-3f);
    EXPECT_EQ(label->rect.width, 40.f);
    EXPECT_EQ(label->rect.height, 20.f);
    BoardTile::SetDebugCoordinate(false);
    EXPECT_FALSE(tile.DebugCoordinateLabel());
}
