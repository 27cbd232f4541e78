// The editor board: touches only while playing, recorded oldest first; undo
// takes back the newest; any change of pieces discards the record; and the
// pieces turn about the same axes as on the play board.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/game_board.h"
#include "board/scene_fields.h"
#include "editor/scene_fields.h"
#include "engine/core/errors.h"
#include "engine/platform/services.h"
#include "scenes/board_templates.h"
#include "tests/editor/editor_fixture.h"

namespace {

using editortest::Coords;
using engine::Vector2Int;

// Builds boards straight from the scene templates, without the editor's screens, and drives them
// through TouchTile, ApplyTouch, Undo and the calls that change pieces. `board` is the editor
// board under test, and tests read its state back as PieceDatas and Touches. A touch through
// TouchTile flips pieces only with both Playing and Intractable on, so tests set Playing after
// placing their pieces. The last test builds a play board next to it and compares how the pieces
// of both turn.
struct EditorBoardTest : ::testing::Test {
    engine::Runtime rt;
    LevelEditor::GameBoard* board = nullptr;
    int clicksSeen = 0;

    // Preferences are static, so they are cleared before the services start and again in the
    // destructor, and no test sees another's values.
    EditorBoardTest() {
        engine::Preferences::ResetForTests();
        engine::StartServices(rt);
    }
    ~EditorBoardTest() override { engine::Preferences::ResetForTests(); }

    // Makes either kind of board: inside this namespace plain `GameBoard` is the play board and
    // `LevelEditor::GameBoard` the editor's. The tile template and the cycles are fields of the
    // shared base, while each kind has its own piece template field, hence the branch on the type.
    template <class B>
    static B& Make(int cycles) {
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("Board");
        auto& b = object.AddComponent<B>();
        engine::SceneFields<Board>::SetBoardTileTemplate(b, scenes::BoardTileTemplate(1.f));
        engine::SceneFields<Board>::SetCycles(b, cycles);
        if constexpr (std::is_same_v<B, GameBoard>)
            engine::SceneFields<GameBoard>::SetPieceTemplate(b, scenes::PieceTemplate(1.f));
        else
            engine::SceneFields<LevelEditor::GameBoard>::SetPieceTemplate(
                b, scenes::PieceTemplate(1.f));
        return b;
    }
    // A second call points `board` at a new board and leaves the earlier one in the scene.
    // `clicksSeen` is not set back, so it counts on across boards.
    void MakeBoard(int cycles) {
        board = &Make<LevelEditor::GameBoard>(cycles);
        board->BoardTileClicked.Subscribe([this](BoardTile&) { ++clicksSeen; });
    }
    void Fill(bool flip = false) {
        for (BoardTile* tile : board->BoardTiles())
            board->AddPiece(PieceData{tile->Coordinate(), flip});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.RunFrame(1.f / 60);
    }
    // The sides come in tile order, not in the order of adding, so two results compare piece by
    // piece as long as no piece came or went between them.
    std::vector<bool> Sides() const {
        std::vector<bool> sides;
        for (const PieceData& p : board->PieceDatas())
            sides.push_back(p.flip);
        return sides;
    }
};

TEST_F(EditorBoardTest, AtCreationTheTilesStandWithoutPiecesReadyToEditNotToPlay) {
    MakeBoard(3);
    // One centre tile and rings of 6 and 12 make 19. With 2 cycles it is 1 + 6 = 7, the size of
    // the vectors in the tests below.
    EXPECT_EQ(board->BoardTiles().size(), 19u);
    EXPECT_TRUE(board->PieceDatas().empty());
    EXPECT_TRUE(board->Intractable);
    EXPECT_FALSE(board->Playing);
    EXPECT_TRUE(board->Touches().empty());
}

TEST_F(EditorBoardTest, OutsideThePlayTabAClickFlipsNothingButIsStillReported) {
    MakeBoard(2);
    Fill();
    board->TouchTile({0, 0});
    EXPECT_EQ(Sides(), std::vector<bool>(7, false));
    EXPECT_TRUE(board->Touches().empty());
    EXPECT_EQ(clicksSeen, 1);

    // The first click had Intractable on but Playing off, and this one has them the other way
    // round. Either flag being off stops the flip, yet both clicks are reported.
    board->Playing = true;
    board->Intractable = false;
    board->TouchTile({0, 0});
    EXPECT_EQ(Sides(), std::vector<bool>(7, false)) << "not while Intractable is off";
    EXPECT_EQ(clicksSeen, 2);
}

TEST_F(EditorBoardTest, WhilePlayingAClickOnAnEmptyTileDoesNothing) {
    MakeBoard(2);
    board->AddPiece(PieceData{{1, 0}, false});
    board->Playing = true;
    board->TouchTile({0, 0});
    EXPECT_TRUE(board->Touches().empty());
    EXPECT_EQ(board->PieceDatas(), (std::vector<PieceData>{{{1, 0}, false}}));
    // TouchTile passes over an empty tile quietly, but the direct calls throw. The comparison
    // after them shows that a refused call leaves the pieces as they were.
    EXPECT_THROW(board->ApplyTouch({0, 0}), engine::InvalidOperationError);
    EXPECT_THROW(board->RevertTouch({0, 0}), engine::InvalidOperationError);
    EXPECT_EQ(board->PieceDatas(), (std::vector<PieceData>{{{1, 0}, false}}));
}

TEST_F(EditorBoardTest, ATouchFlipsThePieceAndItsNeighboursThatHoldPieces) {
    MakeBoard(2);
    Fill();
    board->Playing = true;
    board->TouchTile({0, 0});
    EXPECT_EQ(Sides(), std::vector<bool>(7, true)) << "the centre of a full 2-cycle board";
    EXPECT_EQ(board->Touches(), (Coords{{0, 0}}));

    MakeBoard(3);
    // (2, 5) holds a piece but is no neighbour of (1, 0), so it shows that the touch reaches no
    // further than it should.
    for (Vector2Int c : Coords{{1, 0}, {2, 0}, {2, 5}, {1, 1}})
        board->AddPiece(PieceData{c, false});
    board->Playing = true;
    board->TouchTile({1, 0});
    // (1, 0) touches (2, 0), (2, 11), (2, 1), (0, 0), (1, 5), (1, 1): of those
    // only (2, 0) and (1, 1) hold pieces.
    EXPECT_EQ(
        board->PieceDatas(),
        (std::vector<PieceData>{{{1, 0}, true}, {{1, 1}, true}, {{2, 0}, true}, {{2, 5}, false}}));
}

TEST_F(EditorBoardTest, TouchesAreRecordedInOrderAndUndoneNewestFirst) {
    MakeBoard(3);
    Fill();
    board->Playing = true;
    const std::vector<bool> start = Sides();
    board->TouchTile({2, 3});
    // The second touch turns the sides back but does not cancel the first in the record: both
    // entries stay, and each needs its own Undo.
    board->TouchTile({2, 3});
    EXPECT_EQ(board->Touches(), (Coords{{2, 3}, {2, 3}}));
    EXPECT_EQ(Sides(), start) << "a touch is its own inverse";

    board->TouchTile({1, 2});
    const std::vector<bool> afterOne = Sides();
    board->TouchTile({0, 0});
    EXPECT_TRUE(board->Undo());
    EXPECT_EQ(board->Touches(), (Coords{{2, 3}, {2, 3}, {1, 2}}));
    EXPECT_EQ(Sides(), afterOne);
    // Three entries are left after the first Undo: (1, 2) and the two touches of (2, 3). These
    // calls empty the record, so the next one returns false.
    EXPECT_TRUE(board->Undo());
    EXPECT_TRUE(board->Undo());
    EXPECT_TRUE(board->Undo());
    EXPECT_EQ(Sides(), start);
    EXPECT_FALSE(board->Undo()) << "nothing left";
    EXPECT_EQ(Sides(), start);

    board->Playing = false;
    EXPECT_TRUE(board->Touches().empty());
}

TEST_F(EditorBoardTest, ChangingThePiecesDiscardsTheRecordButKeepsTheSides) {
    MakeBoard(3);
    Fill();
    board->Playing = true;
    board->TouchTile({0, 0});
    board->TouchTile({2, 7});
    std::vector<PieceData> expected = board->PieceDatas();

    Piece* removed = (*board)[{2, 2}].Piece();
    board->RemovePiece(*removed);
    engine::Destroy(removed->sceneObject());
    // `expected` was copied after both touches, so without (2, 2) it still holds the sides they
    // left. A removal that also reverted the touches would fail the comparison below.
    std::erase_if(expected, [](const PieceData& p) { return p.coordinate == Vector2Int{2, 2}; });
    EXPECT_TRUE(board->Touches().empty()) << "removing a piece";
    EXPECT_FALSE(board->Undo());
    EXPECT_EQ(board->PieceDatas(), expected) << "the sides the touches left stay";

    // The record is empty after the removal, so a new touch is needed for AddPiece to have
    // something to discard. The touch before ResetBoard serves the same end.
    board->TouchTile({1, 4});
    const std::vector<PieceData> touched = board->PieceDatas();
    board->AddPiece(PieceData{{2, 2}, true});
    EXPECT_TRUE(board->Touches().empty()) << "adding a piece";
    EXPECT_FALSE(board->Undo());
    EXPECT_EQ(board->PieceDatas().size(), touched.size() + 1);

    board->TouchTile({1, 4});
    board->ResetBoard();
    EXPECT_TRUE(board->Touches().empty()) << "resetting";
    EXPECT_TRUE(board->PieceDatas().empty());
    EXPECT_FALSE(board->Undo());
}

TEST_F(EditorBoardTest, SetupAddsTheRecordsInOrderAndDiscardsTheRecord) {
    MakeBoard(3);
    board->Setup(std::vector<PieceData>{{{2, 4}, true}, {{0, 0}, false}});
    EXPECT_EQ(board->PieceDatas(), (std::vector<PieceData>{{{0, 0}, false}, {{2, 4}, true}}))
        << "read back in tile order";
    // No frame has run since Setup, so the pieces must be at full size and on their tiles at once,
    // not at the end of some animation.
    for (BoardTile* tile : board->BoardTiles())
        if (Piece* piece = tile->Piece()) {
            EXPECT_EQ(piece->transform().localScale(), engine::Vector3::One());
            EXPECT_EQ(piece->transform().position(), tile->transform().position());
        }
}

// Runs the same touches on a play board and an editor board with the same
// pieces and compares every piece's pose once the turns are over: the
// rotation a flip ends in is the half turn about its axis, so equal poses
// mean equal axes, for touches and for their reverts.
TEST_F(EditorBoardTest, PiecesTurnAboutThePlayBoardsAxes) {
    MakeBoard(3);
    auto& play = Make<GameBoard>(3);
    play.transform().SetPosition({30.f, 0.f, 0.f});
    Frames(1);
    std::vector<PieceData> pieces;
    // The inner ring keeps only (1, 0), (1, 2) and (1, 4), which makes 16 pieces on 19 tiles. The
    // touches below then meet gaps as well as pieces of both sides, while the touched tiles
    // themselves hold pieces, as ApplyTouch requires.
    for (BoardTile* tile : board->BoardTiles())
        if (tile->Coordinate().x != 1 || tile->Coordinate().y % 2 == 0)
            pieces.push_back({tile->Coordinate(), tile->Coordinate().y % 3 == 0});
    board->Setup(pieces);
    play.Setup(pieces);
    // At 1/60 s a frame this is one second for the pieces to settle. Each touch or undo below gets
    // half a second, so that finished turns are compared and not poses halfway.
    Frames(60);
    auto poses = [&](const Board& b) {
        std::vector<engine::Quaternion> out;
        for (BoardTile* tile : b.BoardTiles())
            if (Piece* p = tile->Piece()) out.push_back(p->transform().rotation());
        return out;
    };
    // Compares rotations only, so the play board's shift of 30 units does not matter. A quaternion
    // and its negative are the same rotation but would fail here, which makes the check stricter
    // than equal looks.
    auto expectSame = [&](const char* what) {
        auto a = poses(*board), b = poses(play);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].x, b[i].x, 1e-5f) << what << " piece " << i;
            EXPECT_NEAR(a[i].y, b[i].y, 1e-5f) << what << " piece " << i;
            EXPECT_NEAR(a[i].z, b[i].z, 1e-5f) << what << " piece " << i;
            EXPECT_NEAR(a[i].w, b[i].w, 1e-5f) << what << " piece " << i;
        }
    };
    // ApplyTouch works with Playing off and still records the touch: the three Undo calls below
    // rely on that. They revert (1, 2), then (2, 5), then (0, 0).
    for (Vector2Int c : Coords{{0, 0}, {2, 5}, {1, 2}}) {
        board->ApplyTouch(c);
        play.ApplyTouch(c);
        Frames(30);
        expectSame("touch");
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(board->Undo());
        EXPECT_TRUE(play.Undo());
        Frames(30);
        expectSame("undo");
    }
}

} // namespace
