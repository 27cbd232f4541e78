// The moves list in the editor scene: auto-calculation reverses the recorded
// touches, entries are edited by selecting them and clicking pieces, deleting
// renumbers, and only hand edits count as changes.
#include <gtest/gtest.h>

#include <set>

#include "board/board.h"
#include "editor/move_tile_ui.h"
#include "editor/moves_scroll.h"
#include "editor/scene_fields.h"
#include "engine/core/errors.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "levels/level_solver.h"
#include "tests/editor/editor_fixture.h"

namespace {

using editortest::Coords;
using engine::Vector2Int;

// These tests open the editor scene and lay out a board with clicks, then drive the moves panel
// through its own handlers and read the result back from the entries, the list and the document.
// What a click does depends on the open tab, so a board is designed before any other tab is
// opened. Removed entries and new row positions settle during a frame, which is why one is played
// before children are counted or rows are read. The scrolling tests start from a hundred entries
// and feed pointer and wheel input through the input queue. One test builds a bare panel on a
// plain board instead, without the scene.
struct MovesPanelTest : editortest::EditorTest {
    MovesPanelTest() { OpenEditor(); }

    // Pieces on every tile of the first three cycles, all unflipped.
    void DesignFullBoard() {
        // Needs the design tab open with the unflipped side chosen, as a freshly opened editor has
        // it, and empty tiles: a click on a piece of the same side would remove it.
        for (BoardTile* tile : Board().BoardTiles())
            if (tile->Coordinate().x < 3) Click(tile->Coordinate());
    }
    // Fetched anew at each use, so a test sees the list as the last edit left it.
    std::vector<MoveTileUI*> Entries() const { return Moves().Tiles(); }
    static std::string CoordinateText(const MoveTileUI& tile) {
        return tile.sceneObject().Find("Coordinate")->GetComponent<engine::Text>()->text();
    }
    // Counted from 0 and read out of each entry's view model, which takes the number from the
    // label on show. A wrong label therefore shows up here too.
    std::vector<int> Indices() const {
        std::vector<int> out;
        for (MoveTileUI* tile : Entries())
            out.push_back(tile->MViewModel().index);
        return out;
    }
};

TEST_F(MovesPanelTest, AutoCalculateListsTheTouchesNewestFirstWithoutCountingAsAChange) {
    DesignFullBoard();
    OpenTab(Tab::Play);
    // The touches are recorded in this order, so the calculated list has to read (0,0), (2,3),
    // (1,0): the last touch is undone first.
    Click(Coords{{1, 0}, {2, 3}, {0, 0}});
    OpenTab(Tab::Hint);
    Moves().OnClickAutoCalculate();
    EXPECT_EQ(MoveList(), (Coords{{0, 0}, {2, 3}, {1, 0}}));
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CoordinateText(*Entries()[1]), "(2,3)");
    EXPECT_FALSE(Moves().Dirty());

    // Replaying the list from the scrambled position gives back the design.
    EXPECT_TRUE(LevelSolver::IsUniform(LevelSolver::Play(Pieces(), MoveList(), Board().Cycles())));

    // Resetting the board drops the recorded touches, so the second calculation has nothing to
    // reverse and must leave an empty list, not the three old moves.
    Board().ResetBoard();
    Moves().OnClickAutoCalculate();
    EXPECT_TRUE(MoveList().empty()) << "nothing recorded";
    // The old entries stay children of the content object until a frame has passed; counting
    // before it could still find them.
    Frame();
    EXPECT_EQ(Moves().sceneObject().Find("Content")->childCount(), 1u)
        << "only the add button is left once the old entries are gone";
}

TEST_F(MovesPanelTest, TheSelectedEntryTakesTheCoordinateOfEachClickedPiece) {
    DesignFullBoard();
    OpenTab(Tab::Hint);
    // An added entry starts at (0,0) and is selected at once, taking the selection from the entry
    // before it. That is why the first of the two still reads (0,0) after the click on (2,5).
    Moves().OnClickAdd();
    EXPECT_EQ(Moves().SelectedTile(), Entries()[0]) << "a new entry waits for its tile";
    Moves().OnClickAdd();
    EXPECT_EQ(Moves().SelectedTile(), Entries()[1]);
    EXPECT_FALSE(Entries()[0]->Selected());
    // Taken before the first hint click, to prove at the end that none of the clicks placed,
    // removed or turned a piece.
    const std::vector<PieceData> design = Pieces();

    Click({2, 5});
    EXPECT_EQ(CoordinateText(*Entries()[1]), "(2,5)");
    EXPECT_EQ(MoveList(), (Coords{{0, 0}, {2, 5}}));
    Entries()[0]->OnClicked();
    Click({2, 2});
    EXPECT_EQ(MoveList(), (Coords{{2, 2}, {2, 5}})) << "a clicked entry takes the next tile";
    Entries()[1]->OnClicked();
    // Clicking (2,5) again sets the same coordinate. The next click goes to ring 4, where the
    // design put no piece, so the entry must keep (2,5) and stay selected for the click on (1,3).
    Click({2, 5});
    Click({4, 5});
    EXPECT_EQ(MoveList(), (Coords{{2, 2}, {2, 5}})) << "an empty tile";
    Click({1, 3});
    EXPECT_EQ(MoveList(), (Coords{{2, 2}, {1, 3}})) << "still selected";
    EXPECT_EQ(Pieces(), design) << "a hint click neither edits nor touches";
    EXPECT_TRUE(Board().Touches().empty());

    Entries()[0]->OnClicked();
    EXPECT_FALSE(Entries()[1]->Selected()) << "one selected entry at a time";
}

TEST_F(MovesPanelTest, DeletingRenumbersTheRestAndCountsAsAChange) {
    DesignFullBoard();
    OpenTab(Tab::Hint);
    Moves().SetMoves(Coords{{1, 1}, {2, 2}, {0, 0}});
    // Starts from a clear flag, so the one read after the deletion can only come from the
    // deletion.
    Moves().SetDirty(false);
    // The last of three entries is selected. Once the first is deleted it has index 1 instead of
    // 2, and the selection has to follow the entry, not the number.
    Entries()[2]->OnClicked();

    Entries()[0]->OnClickDelete();
    EXPECT_EQ(MoveList(), (Coords{{2, 2}, {0, 0}}));
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Moves().Dirty());
    EXPECT_EQ(Ui().Document().Now().moves, MoveList()) << "the document has the edit";
    EXPECT_EQ(Moves().SelectedTile(), Entries()[1]) << "another entry keeps its selection";

    Entries()[1]->OnClickDelete();
    EXPECT_EQ(Moves().SelectedTile(), nullptr) << "the selected entry went";
    // With no entry selected, a click on a piece has nowhere to write its coordinate, and the
    // remaining move stays (2,2).
    Click({2, 2});
    EXPECT_EQ(MoveList(), (Coords{{2, 2}}));

    Moves().SetDirty(false);
    EXPECT_FALSE(Moves().Dirty()) << "clearing the flag clears the entries' flags too";
}

TEST_F(MovesPanelTest, NewEntriesGoInFrontOfTheAddButton) {
    OpenTab(Tab::Hint);
    Moves().OnClickAdd();
    Moves().OnClickAdd();
    // The two additions count as changes, so the flag is cleared before the list is written;
    // otherwise the check at the end would see the additions.
    Moves().SetDirty(false);
    Moves().SetMoves(Coords{{1, 0}, {1, 1}, {1, 2}});
    // Lets the two replaced entries leave the content object, so that its four children are the
    // three new entries and the button.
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
    // Index 12 is written to the label as 13, and reading the view model takes the 1 off again.
    entry.SetMViewModel({{3, 4}, 12});
    EXPECT_EQ(entry.MViewModel(), (MoveTileUI::ViewModel{{3, 4}, 12}));
    EXPECT_EQ(entry.sceneObject().Find("Index")->GetComponent<engine::Text>()->text(), "13")
        << "shown counted from 1";
    // A label that holds no number reads as index 0 instead of throwing.
    entry.sceneObject().Find("Index")->GetComponent<engine::Text>()->SetText("x");
    EXPECT_EQ(entry.MViewModel().index, 0);
}

TEST_F(MovesPanelTest, SolveFillsTheListWithAShortestSolution) {
    DesignFullBoard();
    OpenTab(Tab::Play);
    Click(Coords{{1, 0}, {2, 3}, {1, 0}, {0, 0}}); // two of them cancel
    OpenTab(Tab::Hint);
    Moves().SetDirty(false);
    Moves().OnClickSolve();
    // The two touches on (1,0) cancel, which leaves (2,3) and (0,0) to undo: two moves for four
    // recorded touches.
    EXPECT_EQ(MoveList().size(), 2u);
    // Checked by playing the list, not by comparing it with fixed moves, because the order of a
    // shortest solution is left open.
    EXPECT_TRUE(LevelSolver::IsUniform(LevelSolver::Play(Pieces(), MoveList(), Board().Cycles())));
    EXPECT_TRUE(Moves().Dirty()) << "new moves are a change to save";

    Moves().SetDirty(false);
    Moves().OnClickSolve();
    EXPECT_FALSE(Moves().Dirty()) << "the same moves again change nothing";
}

TEST_F(MovesPanelTest, SolveLeavesTheListAloneWhenNoTouchesSolveTheBoard) {
    // Two neighbours showing different sides: either touch flips both, so
    // they never agree.
    Click({0, 0});
    // The second piece must be placed with the other side chosen, or the board would start out
    // solved and there would be nothing to refuse.
    PickSide(true);
    Click({1, 0});
    OpenTab(Tab::Hint);
    // A recognisable list, to show that a failed solve neither clears nor replaces it. It is set
    // without raising the panel's own flag, so that flag must still be clear after the solve.
    EditMoves(Coords{{1, 1}});
    Moves().OnClickSolve();
    EXPECT_EQ(MoveList(), (Coords{{1, 1}}));
    EXPECT_FALSE(Moves().Dirty());
    EXPECT_EQ(Ui().Notice(), "No touches solve the pieces on the board");
    Frame();
    EXPECT_EQ(Ui().Notice(), "No touches solve the pieces on the board") << "while it holds";

    // A solvable board after it: the notice and the warning describe it.
    OpenTab(Tab::Design);
    // The third piece makes the board solvable: a touch on (2,0) turns it and its neighbour (1,0),
    // and all three then show the unflipped side. That is the one move the notice speaks of.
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
        // The objects are created and wired inside the build scope, and the panel is first used
        // after the scope has closed, when its template, grid and board are in place.
        engine::BuildScope scope;
        // A plain board, not the editor's game board. The panel accepts it when wired and fails
        // only when auto-calculation casts it to the kind it needs.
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
    // The list is cleared before the cast that throws, so the two moves are gone although nothing
    // was calculated. Moving the cast ahead of the clearing would break the next check.
    EXPECT_THROW(panel->OnClickAutoCalculate(), engine::InvalidCastError);
    EXPECT_TRUE(panel->Moves().empty());
}

} // namespace

namespace {

// A long list, scrolled the way a designer scrolls it: with the finger (a
// press, a move, a release a few frames later) and with the wheel.
struct LongMovesTest : MovesPanelTest {
    static constexpr int kMoves = 100;
    LongMovesTest() {
        OpenTab(Tab::Hint);
        Coords moves;
        // The place runs from 0 to 23 and starts over, so entry 24 reads (4,0) like entry 0.
        // Coordinates repeat, and the tests below tell entries apart by pointer.
        for (int i = 0; i < kMoves; ++i)
            moves.push_back({4, i % 24});
        Moves().SetMoves(moves);
        Frame();
    }
    engine::SceneObject& Content() const { return *Moves().sceneObject().Find("Content"); }
    engine::SceneObject& AddButton() const { return *Content().Find("AddButton"); }
    MovesScroll& Scroll() const { return Find<MovesScroll>(); }
    // Arranges the layout groups first, because a rectangle read after a change and before the
    // next arrangement would be the old one.
    static engine::Rect ScreenRect(const engine::SceneObject& o) {
        engine::LayoutGroup::ArrangeAll();
        return o.GetComponent<engine::RectTransform>()->screenRect();
    }
    static engine::Vector2 Centre(const engine::Rect& r) {
        return {r.x + r.width / 2.f, r.y + r.height / 2.f};
    }
    // The pointer goes down in a frame of its own and then travels in six equal steps, one frame
    // each, so the list sees a finger that moves and not a jump. From 0.1 to 0.9 of the height,
    // step 3 stands at 0.5. Two frames follow the release.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::QueuePointerMove(from);
        engine::Input::QueuePointerDown(from);
        Frame();
        for (int i = 1; i <= 6; ++i) {
            engine::Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / 6.f));
            Frame();
        }
        engine::Input::QueuePointerUp(to);
        Frames(2);
    }
    // The pointer is put over the list first, so that the wheel turns this list. Negative notches
    // go towards the end, positive ones towards the top.
    void Wheel(float notches) {
        engine::Input::QueuePointerMove(Centre(ScreenRect(Content())));
        engine::Input::QueueScroll(notches);
        Frame();
    }
    // Every entry and control shown lies inside the list's own rectangle.
    void ExpectNothingSpills() const {
        const engine::Rect box = ScreenRect(Content());
        for (std::size_t i = 0; i < Content().childCount(); ++i) {
            const engine::SceneObject& child = Content().child(i);
            // Rows scrolled out of view are switched off and have no place to check.
            if (!child.activeSelf()) continue;
            const engine::Rect r = ScreenRect(child);
            // Two opposite corners inside the box mean the whole rectangle is inside.
            EXPECT_TRUE(box.Contains({r.x, r.y}) && box.Contains({r.x + r.width, r.y + r.height}))
                << child.name() << " " << i;
        }
    }
};

TEST_F(LongMovesTest, EveryEntryAndTheAddButtonCanBeReachedByWheel) {
    std::set<MoveTileUI*> seen;
    bool addSeen = false;
    // One notch a row: as many turns as rows reach the end.
    for (int turn = 0; turn <= Scroll().RowCount(); ++turn) {
        ExpectNothingSpills();
        for (MoveTileUI* tile : Entries())
            if (tile->sceneObject().activeInHierarchy()) seen.insert(tile);
        addSeen = addSeen || AddButton().activeInHierarchy();
        Wheel(-1.f);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kMoves));
    EXPECT_TRUE(addSeen);
    EXPECT_EQ(Scroll().FirstRow(), Scroll().RowCount() - Scroll().RowsShown())
        << "stops at the end";

    // At the end, "+ Move" is where a tap reaches it.
    const engine::Vector2 add = Centre(ScreenRect(AddButton()));
    // A tap is a press and a release at one point. All three events are queued together, and the
    // frames after them deliver the click and bring the new entry into view.
    engine::Input::QueuePointerMove(add);
    engine::Input::QueuePointerDown(add);
    engine::Input::QueuePointerUp(add);
    Frames(3);
    EXPECT_EQ(Entries().size(), static_cast<std::size_t>(kMoves + 1));
    EXPECT_TRUE(Entries().back()->sceneObject().activeInHierarchy()) << "the new entry in view";
    EXPECT_TRUE(AddButton().activeInHierarchy());

    // Far more notches than are needed, which also shows that the list stops at row 0 instead of
    // going below it.
    Wheel(40.f);
    EXPECT_EQ(Scroll().FirstRow(), 0) << "back at the top";
    EXPECT_TRUE(Entries().front()->sceneObject().activeInHierarchy());
}

TEST_F(LongMovesTest, TappingAddOverAndOverKeepsTheButtonUnderTheFinger) {
    Moves().SetMoves({});
    Frame();
    for (int i = 1; i <= 35; ++i) {
        ASSERT_TRUE(AddButton().activeInHierarchy()) << "after " << i - 1 << " taps";
        // The button moves on as entries fill the grid, so its centre is measured again before
        // each tap.
        const engine::Vector2 add = Centre(ScreenRect(AddButton()));
        engine::Input::QueuePointerMove(add);
        engine::Input::QueuePointerDown(add);
        engine::Input::QueuePointerUp(add);
        Frames(2);
        // Exactly one entry a tap: neither a lost tap nor a doubled one would pass.
        ASSERT_EQ(Entries().size(), static_cast<std::size_t>(i));
    }
    EXPECT_TRUE(AddButton().activeInHierarchy());
    EXPECT_TRUE(Entries().back()->sceneObject().activeInHierarchy());
}

TEST_F(LongMovesTest, ADragMovesTheListWithTheFingerAndClicksNothing) {
    const engine::Rect box = ScreenRect(Content());
    MoveTileUI* first = Entries().front();
    // Pushed up by most of its height: later rows come into view.
    Drag({box.x + box.width / 2.f, box.y + box.height * 0.1f},
         {box.x + box.width / 2.f, box.y + box.height * 0.9f});
    // The finger travels 0.8 of the list's height, which has to carry the list by nearly a full
    // view of rows.
    EXPECT_GE(Scroll().FirstRow(), Scroll().RowsShown() - 1);
    EXPECT_FALSE(first->sceneObject().activeInHierarchy());
    EXPECT_EQ(Moves().SelectedTile(), nullptr) << "a drag is no click";
    ExpectNothingSpills();
    const int after = Scroll().FirstRow();
    Drag({box.x + box.width / 2.f, box.y + box.height * 0.9f},
         {box.x + box.width / 2.f, box.y + box.height * 0.1f});
    EXPECT_LT(Scroll().FirstRow(), after);
    EXPECT_EQ(Moves().SelectedTile(), nullptr);
}

TEST_F(LongMovesTest, ATallerScreenShowsMoreRowsAndEveryEntryStaysReachable) {
    // Upright on a 19.5:9 phone the list has the height the screen has
    // beyond the layout; held sideways it has the column's.
    const int reference = Scroll().RowsShown();
    EXPECT_GE(reference, 3);
    engine::Screen::SetSize(1170, 2532);
    Frame();
    // The new height takes effect in the frame just played; the row count is derived from it, not
    // fixed.
    EXPECT_GE(Scroll().RowsShown(), reference + 2);
    ExpectNothingSpills();
    Wheel(-40.f);
    EXPECT_EQ(Scroll().FirstRow(), Scroll().RowCount() - Scroll().RowsShown());
    EXPECT_TRUE(AddButton().activeInHierarchy());
    ExpectNothingSpills();
    // The end of the tall view is still a valid top row for the shorter one, so turning the phone
    // need not move the list. With 34 rows, say, and 7 in view the last top row is 27, and with 5
    // in view it may go up to 29.
    const int first = Scroll().FirstRow();
    engine::Screen::SetSize(2532, 1170);
    Frame();
    EXPECT_EQ(Scroll().RowsShown(), reference);
    EXPECT_EQ(Scroll().FirstRow(), first) << "the same rows on top";
    ExpectNothingSpills();
}

TEST_F(LongMovesTest, LoadingAFreshListShowsItsStart) {
    Wheel(-10.f);
    // Stops here if the list never left its start, since the check for row 0 below would then
    // prove nothing.
    ASSERT_GT(Scroll().FirstRow(), 0);
    Moves().SetMoves(Coords{{1, 1}, {1, 2}});
    Frame();
    EXPECT_EQ(Scroll().FirstRow(), 0);
    EXPECT_TRUE(AddButton().activeInHierarchy());
    EXPECT_EQ(Scroll().RowCount(), 1);
}

TEST_F(MovesPanelTest, LabelsFitAtEveryCoordinateAndIndex) {
    OpenTab(Tab::Hint);
    MoveTileUI& entry = Moves().AddTile();
    // Measures the text in the style and size the label itself uses and compares it with the
    // label's own width, so a change of font, size or box is caught.
    auto fits = [](const engine::SceneObject& label) {
        const engine::Text& text = *label.GetComponent<engine::Text>();
        const auto font = engine::Font::Default(text.bold() ? engine::FontStyle::Bold
                                                            : engine::FontStyle::Regular);
        return font->MeasureWidth(text.text(), text.fontSize()) <=
               label.GetComponent<engine::RectTransform>()->sizeDelta.x;
    };
    for (BoardTile* tile : Board().BoardTiles()) {
        // Index 100 is shown as 101, so the label is measured with three digits.
        entry.SetMViewModel({tile->Coordinate(), 100});
        EXPECT_TRUE(fits(*entry.sceneObject().Find("Coordinate"))) << CoordinateText(entry);
        EXPECT_TRUE(fits(*entry.sceneObject().Find("Index")));
    }
    // The board's own coordinate labels too.
    const engine::SceneObject& labels = *Ui().sceneObject().Find("Coordinates");
    ASSERT_EQ(labels.childCount(), Board().BoardTiles().size());
    for (std::size_t i = 0; i < labels.childCount(); ++i)
        EXPECT_TRUE(fits(labels.child(i))) << labels.child(i).GetComponent<engine::Text>()->text();
}

} // namespace
