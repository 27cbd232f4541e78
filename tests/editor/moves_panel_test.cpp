// The moves list in the editor scene: auto-calculation reverses the recorded
// touches, entries are edited by selecting them and clicking pieces, deleting
// renumbers, and only hand edits count as changes.
#include <gtest/gtest.h>

#include "board/board.h"
#include "editor/move_tile_ui.h"
#include "editor/scene_fields.h"
#include "engine/core/errors.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "levels/level_solver.h"
#include "tests/editor/editor_fixture.h"

namespace {

using editortest::Coords;
using engine::Vector2Int;

struct MovesPanelTest : editortest::EditorTest {
    MovesPanelTest() { OpenEditor(); }

    // Pieces on every tile of the first three cycles, all unflipped.
    void DesignFullBoard() {
        for (BoardTile* tile : Board().BoardTiles())
            if (tile->Coordinate().x < 3) Click(tile->Coordinate());
    }
    std::vector<MoveTileUI*> Entries() const { return Moves().Tiles(); }
    static std::string CoordinateText(const MoveTileUI& tile) {
        return tile.sceneObject().Find("Coordinate")->GetComponent<engine::Text>()->text();
    }
    std::vector<int> Indices() const {
        std::vector<int> out;
        for (MoveTileUI* tile : Entries())
            out.push_back(tile->MViewModel().index);
        return out;
    }
};

TEST_F(MovesPanelTest, AutoCalculateListsTheTouchesNewestFirstWithoutCountingAsAChange) {
    DesignFullBoard();
    Ui().SetDirty(false);
    OpenTab(Tab::Play);
    Click(Coords{{1, 0}, {2, 3}, {0, 0}});
    OpenTab(Tab::Hint);
    Moves().OnClickAutoCalculate();
    EXPECT_EQ(MoveList(), (Coords{{0, 0}, {2, 3}, {1, 0}}));
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CoordinateText(*Entries()[1]), "(2,3)");
    EXPECT_FALSE(Moves().Dirty());
    EXPECT_FALSE(Ui().Dirty());

    // Replaying the list from the scrambled position gives back the design.
    EXPECT_TRUE(LevelSolver::IsUniform(LevelSolver::Play(Pieces(), MoveList(), Board().Cycles())));

    Board().ResetBoard();
    Moves().OnClickAutoCalculate();
    EXPECT_TRUE(MoveList().empty()) << "nothing recorded";
    Frame();
    EXPECT_EQ(Moves().sceneObject().Find("Content")->childCount(), 1u)
        << "only the add button is left once the old entries are gone";
}

TEST_F(MovesPanelTest, TheSelectedEntryTakesTheCoordinateOfEachClickedPiece) {
    DesignFullBoard();
    OpenTab(Tab::Hint);
    Moves().OnClickAdd();
    Moves().OnClickAdd();
    const std::vector<PieceData> design = Pieces();

    Click({2, 5});
    EXPECT_EQ(MoveList(), (Coords{{0, 0}, {0, 0}})) << "no entry selected";

    Entries()[1]->OnClicked();
    EXPECT_EQ(Moves().SelectedTile(), Entries()[1]);
    Click({2, 5});
    EXPECT_EQ(CoordinateText(*Entries()[1]), "(2,5)");
    EXPECT_EQ(MoveList(), (Coords{{0, 0}, {2, 5}}));
    Click({4, 5});
    EXPECT_EQ(MoveList(), (Coords{{0, 0}, {2, 5}})) << "an empty tile";
    Click({1, 3});
    EXPECT_EQ(MoveList(), (Coords{{0, 0}, {1, 3}})) << "still selected";
    EXPECT_EQ(Pieces(), design) << "a hint click neither edits nor touches";
    EXPECT_TRUE(Board().Touches().empty());

    Entries()[0]->OnClicked();
    EXPECT_FALSE(Entries()[1]->Selected()) << "one selected entry at a time";
}

TEST_F(MovesPanelTest, DeletingRenumbersTheRestAndCountsAsAChange) {
    DesignFullBoard();
    OpenTab(Tab::Hint);
    Moves().SetMoves(Coords{{1, 1}, {2, 2}, {0, 0}});
    Ui().SetDirty(false);
    Entries()[2]->OnClicked();

    Entries()[0]->OnClickDelete();
    EXPECT_EQ(MoveList(), (Coords{{2, 2}, {0, 0}}));
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Moves().Dirty());
    EXPECT_TRUE(Ui().Dirty());
    EXPECT_EQ(Moves().SelectedTile(), Entries()[1]) << "another entry keeps its selection";

    Entries()[1]->OnClickDelete();
    EXPECT_EQ(Moves().SelectedTile(), nullptr) << "the selected entry went";
    Click({2, 2});
    EXPECT_EQ(MoveList(), (Coords{{2, 2}}));

    Ui().SetDirty(false);
    EXPECT_FALSE(Moves().Dirty()) << "the workspace clears the entries' flags too";
}

TEST_F(MovesPanelTest, NewEntriesGoInFrontOfTheAddButton) {
    OpenTab(Tab::Hint);
    Moves().OnClickAdd();
    Moves().OnClickAdd();
    Moves().SetDirty(false);
    Moves().SetMoves(Coords{{1, 0}, {1, 1}, {1, 2}});
    Frame();
    const engine::SceneObject& content = *Moves().sceneObject().Find("Content");
    ASSERT_EQ(content.childCount(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(content.child(i).GetComponent<MoveTileUI>(), Entries()[i]);
    EXPECT_EQ(content.child(3).name(), "AddButton");
    EXPECT_FALSE(Moves().Dirty()) << "writing the moves is not a change by itself";

    Moves().SetMoves(Coords{});
    EXPECT_TRUE(MoveList().empty());
}

TEST_F(MovesPanelTest, AnEntryReadsItsIndexFromItsLabel) {
    OpenTab(Tab::Hint);
    MoveTileUI& entry = Moves().AddTile();
    entry.SetMViewModel({{3, 4}, 12});
    EXPECT_EQ(entry.MViewModel(), (MoveTileUI::ViewModel{{3, 4}, 12}));
    entry.sceneObject().Find("Index")->GetComponent<engine::Text>()->SetText("x");
    EXPECT_EQ(entry.MViewModel().index, 0);
}

TEST_F(MovesPanelTest, SolveFillsTheListWithAShortestSolution) {
    DesignFullBoard();
    OpenTab(Tab::Play);
    Click(Coords{{1, 0}, {2, 3}, {1, 0}, {0, 0}}); // two of them cancel
    OpenTab(Tab::Hint);
    Ui().SetDirty(false);
    Moves().OnClickSolve();
    EXPECT_EQ(MoveList().size(), 2u);
    EXPECT_TRUE(LevelSolver::IsUniform(LevelSolver::Play(Pieces(), MoveList(), Board().Cycles())));
    EXPECT_TRUE(Moves().Dirty()) << "new moves are a change to save";

    Ui().SetDirty(false);
    Moves().OnClickSolve();
    EXPECT_FALSE(Moves().Dirty()) << "the same moves again change nothing";
}

TEST_F(MovesPanelTest, SolveLeavesTheListAloneWhenNoTouchesSolveTheBoard) {
    // Two neighbours showing different sides: either touch flips both, so
    // they never agree.
    Board().Setup(std::vector<PieceData>{{{0, 0}, false}, {{1, 0}, true}});
    OpenTab(Tab::Hint);
    Moves().SetMoves(Coords{{1, 1}});
    Moves().OnClickSolve();
    EXPECT_EQ(MoveList(), (Coords{{1, 1}}));
    EXPECT_FALSE(Moves().Dirty());
    EXPECT_EQ(Ui().Notice(), "No touches solve the pieces on the board");
    Frame();
    EXPECT_EQ(Ui().Notice(), "No touches solve the pieces on the board") << "while it holds";

    // A solvable board after it: the notice and the warning describe it.
    OpenTab(Tab::Design);
    PickSide(true);
    Click({2, 0});
    Frame();
    EXPECT_EQ(Ui().Notice(), "") << "the board changed";
    OpenTab(Tab::Hint);
    Moves().OnClickSolve();
    Frame();
    EXPECT_EQ(Ui().Notice(), "Solved in 1 move, the fewest there are");
    EXPECT_EQ(Ui().Warning(), "");
}

TEST(MovesPanelOnAPlainBoard, AutoCalculateFailsAfterClearingTheList) {
    engine::Runtime rt;
    MovesPanel* panel = nullptr;
    {
        engine::BuildScope scope;
        auto& board = engine::SceneObject::Create("Board").AddComponent<Board>();
        auto& panelObject = engine::SceneObject::Create("Moves");
        auto& content = engine::SceneObject::Create("Content", &panelObject);
        auto& grid = content.AddComponent<engine::GridLayoutGroup>();
        panel = &panelObject.AddComponent<MovesPanel>();
        engine::SceneFields<MovesPanel>::Wire(
            *panel, engine::Template<MoveTileUI>([]() -> MoveTileUI& {
                return engine::SceneObject::Create("Move").AddComponent<MoveTileUI>();
            }),
            &grid, &board);
    }
    panel->SetMoves(Coords{{1, 1}, {0, 0}});
    EXPECT_THROW(panel->OnClickAutoCalculate(), engine::InvalidCastError);
    EXPECT_TRUE(panel->Moves().empty());
}

} // namespace
