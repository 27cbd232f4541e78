// The editor document's rules on the value alone, without a scene: each edit
// is one step that Undo and Redo walk, unsaved work is one notion measured
// against the stored record the draft came from, and Save and the warning
// answer from the draft.
#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_document.h"
#include "levels/level_solver.h"

namespace {

using engine::Vector2Int;
using LevelEditor::Draft;
using LevelEditor::Edit;
using LevelEditor::EditorDocument;
using LevelEditor::StoredLevel;
using Coords = std::vector<Vector2Int>;
using Pieces = std::vector<PieceData>;

constexpr int kCycles = 5;

TEST(EditorDocument, EveryEditIsOneStepThatUndoAndRedoWalk) {
    EditorDocument doc(kCycles);
    EXPECT_FALSE(doc.CanUndo());
    doc.Place({0, 0}, false);
    doc.Place({1, 0}, false);
    doc.Place({1, 0}, true); // the other side replaces
    doc.Touch({0, 0});
    doc.AutoCalculate();
    doc.SetMoves(Coords{{0, 0}, {1, 0}});
    doc.Clear();
    doc.Open(Pieces{{{2, 2}, true}}, Coords{});

    struct Step {
        Edit undone;
        Draft before;
    };
    const Pieces touched{{{0, 0}, true}, {{1, 0}, false}};
    const std::vector<Step> back{
        {Edit::OpenCode, {}},
        {Edit::Clear, {touched, {{0, 0}, {1, 0}}, {{0, 0}}}},
        {Edit::Moves, {touched, {{0, 0}}, {{0, 0}}}},
        {Edit::AutoCalculate, {touched, {}, {{0, 0}}}},
        {Edit::Touch, {{{{0, 0}, false}, {{1, 0}, true}}, {}, {}}},
        {Edit::Design, {{{{0, 0}, false}, {{1, 0}, false}}, {}, {}}},
        {Edit::Design, {{{{0, 0}, false}}, {}, {}}},
        {Edit::Design, {}},
    };
    for (const Step& step : back) {
        ASSERT_TRUE(doc.CanUndo());
        EXPECT_EQ(doc.UndoneEdit(), step.undone);
        doc.Undo();
        EXPECT_EQ(doc.Now(), step.before) << ToString(step.undone);
    }
    EXPECT_FALSE(doc.Undo());
    while (doc.Redo()) {
    }
    EXPECT_EQ(doc.Now().pieces, (Pieces{{{2, 2}, true}}));

    // An edit after an undo drops the steps undone, and its Undo goes back to
    // where it was made, not to a step undone before it.
    doc.Undo();
    const Pieces beforeEdit = doc.Now().pieces;
    doc.Place({3, 0}, false);
    EXPECT_FALSE(doc.CanRedo());
    doc.Undo();
    EXPECT_EQ(doc.Now().pieces, beforeEdit);
}

TEST(EditorDocument, DesignClicksPlaceRemoveAndReplaceAndForgetTheTouches) {
    EditorDocument doc(kCycles);
    doc.Place({1, 1}, false);
    doc.Place({0, 0}, false);
    EXPECT_EQ(doc.Now().pieces, (Pieces{{{0, 0}, false}, {{1, 1}, false}})) << "in tile order";
    doc.Touch({0, 0});
    doc.Touch({4, 4}); // no piece there: no step
    EXPECT_EQ(doc.Now().touches, (Coords{{0, 0}}));
    doc.Place({0, 0}, true); // shows true after the touch: same side, so it goes
    EXPECT_EQ(doc.Now().pieces, (Pieces{{{1, 1}, true}}));
    EXPECT_TRUE(doc.Now().touches.empty()) << "the pieces changed";
    doc.SetMoves({});
    EXPECT_EQ(doc.UndoneEdit(), Edit::Design) << "the same moves are no step";
}

TEST(EditorDocument, UnsavedIsMeasuredAgainstTheRecordTheDraftCameFrom) {
    EditorDocument doc(kCycles);
    EXPECT_FALSE(doc.IsUnsaved()) << "an empty board from nothing";
    const StoredLevel seven{7, {{{1, 0}, true}, {{0, 0}, false}}, {{0, 0}}};
    doc.Load(seven);
    EXPECT_FALSE(doc.IsUnsaved()) << "the book's order of pieces does not matter";
    doc.Touch({1, 0});
    EXPECT_TRUE(doc.IsUnsaved()) << "a touch sets a new start";
    doc.Undo();
    EXPECT_FALSE(doc.IsUnsaved());
    doc.Redo();
    doc.Saved(7);
    EXPECT_FALSE(doc.IsUnsaved());
    doc.Undo();
    EXPECT_TRUE(doc.IsUnsaved()) << "the loaded level is no longer what the book holds";
    doc.Clear();
    EXPECT_FALSE(doc.IsUnsaved()) << "a cleared board holds nothing to lose";
    doc.Open({{{0, 0}, true}}, {});
    EXPECT_TRUE(doc.IsUnsaved()) << "a code's level is in no book";
}

TEST(EditorDocument, SaveHasWorkWhileTheBookDoesNotHoldTheDraftUnderTheNumber) {
    EditorDocument doc(kCycles);
    const StoredLevel seven{7, {{{0, 0}, false}, {{1, 0}, true}}, {{0, 0}}};
    EXPECT_FALSE(doc.CanSave(8, std::nullopt)) << "an empty draft";
    doc.Load(seven);
    struct Case {
        std::optional<int> number;
        std::optional<StoredLevel> book;
        bool can;
    };
    for (const Case& c :
         {Case{std::nullopt, std::nullopt, false}, Case{7, seven, false},
          Case{8, std::nullopt, true}, Case{8, StoredLevel{8, {{{0, 0}, true}}, {}}, true}})
        EXPECT_EQ(doc.CanSave(c.number, c.book), c.can) << c.number.value_or(0);
    doc.SetMoves({});
    EXPECT_TRUE(doc.CanSave(7, seven));
}

TEST(EditorDocument, AFaultIsWhatWouldLeaveAPlayerStuck) {
    struct Case {
        Pieces pieces;
        Coords moves;
        std::string fault;
    };
    const Pieces two{{{0, 0}, false}, {{1, 0}, true}};
    // Scrambled by one touch from pieces all on one side.
    const Coords solution{{1, 3}};
    const Pieces solvable = LevelSolver::Play(
        Pieces{{{0, 0}, false}, {{1, 0}, false}, {{1, 3}, false}, {{2, 0}, false}}, solution,
        kCycles);
    for (const Case& c :
         {Case{{}, {}, "it has no pieces"},
          Case{{{{0, 0}, true}, {{1, 0}, true}}, {}, "it starts solved"},
          Case{two, {{0, 0}}, "its moves do not solve it"},
          Case{two, {{3, 3}}, "its moves do not solve it"},
          Case{solvable, {}, "its moves do not solve it"}, Case{solvable, solution, ""}}) {
        EditorDocument doc(kCycles);
        doc.Open(c.pieces, c.moves);
        EXPECT_EQ(doc.Fault(), c.fault) << c.pieces.size() << " pieces";
    }
}

} // namespace
