// The workspace: design clicks, the tabs' meaning for a board click, the
// load, save and play buttons' states, saving into the book and its file,
// loading, and the warning line.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "levels/game_manager.h"
#include "levels/level.h"
#include "scenes/editor_scene.h"
#include "scenes/palette.h"

#include "tests/editor/editor_fixture.h"
#include <fmt/format.h>

namespace {

using editortest::Coords;
using engine::Vector2Int;
using testing::HasSubstr;

// These tests work the whole editor as a designer does: they type a number, click tiles, switch
// tabs and press the buttons, then read the board, the moves list, the document, the notice and
// the warning line. Button states and the texts on show follow these in the next frame, so a frame
// is played before they are read. A save changes the book in memory at once and reaches the file
// later through the writer thread, so checks of the file or of the "Saved" notice wait for it
// first. Actions that would throw work away open a question, which the test has to answer before
// the action happens. Some tests open the scene again within one run, to see what a play test or
// an unreadable book leaves behind.
struct WorkspaceTest : editortest::EditorTest {
    WorkspaceTest() {
        // A book with a gap at 8, to save into.
        ResourceManager::LevelsScriptable().RemoveLevel(8);
        // The gap is made before the scene opens. The later counts of 239 levels, and 8 as a
        // number that can be saved but not loaded, rest on it.
        OpenEditor();
    }
    // The three states are compared as one value, and printing them names each button, so a
    // failure shows which one is wrong.
    struct Buttons {
        bool load, save, play;
        friend bool operator==(const Buttons&, const Buttons&) = default;
        friend std::ostream& operator<<(std::ostream& os, const Buttons& b) {
            return os << "load " << b.load << " save " << b.save << " play " << b.play;
        }
    };
    // The button states as the next frame leaves them.
    Buttons States() {
        Frame();
        return {Interactable("LoadButton"), Interactable("SaveButton"), Interactable("PlayButton")};
    }
};

TEST_F(WorkspaceTest, OpensOnTheDesignTabWithTheFirstSideChosen) {
    EXPECT_EQ(Ui().Tab(), Tab::Design);
    EXPECT_TRUE(Find<LevelEditor::PieceSelectionPanel>().sceneObject().activeSelf());
    EXPECT_FALSE(Moves().sceneObject().activeSelf());
    EXPECT_FALSE(Find<LevelEditor::PlayPanel>().sceneObject().activeSelf());
    EXPECT_FALSE(Board().Playing);
    EXPECT_FALSE(Find<LevelEditor::PieceSelectionPanel>().SelectedPiece()->Flip());
    // 0 stands for no level: the field is still empty.
    EXPECT_EQ(Ui().Level(), 0);
    EXPECT_FALSE(Ui().Dirty());

    OpenTab(Tab::Play);
    EXPECT_TRUE(Board().Playing);
    EXPECT_TRUE(Find<LevelEditor::PlayPanel>().sceneObject().activeSelf());
    // The open tab's button must not act as a switch that closes the tab.
    OpenTab(Tab::Play);
    EXPECT_EQ(Ui().Tab(), Tab::Play) << "the open tab's button again";
    OpenTab(Tab::Hint);
    EXPECT_FALSE(Board().Playing);
    EXPECT_TRUE(Moves().sceneObject().activeSelf());
    EXPECT_FALSE(Find<LevelEditor::PlayPanel>().sceneObject().activeSelf());
}

TEST_F(WorkspaceTest, NoControlCoversTheBoardAndEveryControlIsOnTheScreen) {
    // A press over a UI control never reaches the board: every tile must be
    // clear of them, upright and sideways, on a tall phone, in a desktop
    // window and on a phone turned; every control stays on the screen, and
    // each tile's coordinate label stays under its tile.
    engine::Camera& camera = *engine::Camera::main();
    const engine::SceneObject& labels = *Ui().sceneObject().Find("Coordinates");
    // The first size comes again at the end, so the way back from a sideways screen to an upright
    // one is checked as well as the way there.
    for (engine::Vector2 size :
         {engine::Vector2{1080.f, 1920.f}, engine::Vector2{1170.f, 2532.f},
          engine::Vector2{1280.f, 800.f}, engine::Vector2{1920.f, 1080.f},
          engine::Vector2{2532.f, 1170.f}, engine::Vector2{1080.f, 1920.f}}) {
        engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // No frame is played in this loop, so the layout has to be arranged by hand before any
        // rectangle is read.
        engine::LayoutGroup::ArrangeAll();
        const std::string at = fmt::format("{}x{}", size.x, size.y);
        const auto tiles = Board().BoardTiles();
        ASSERT_EQ(labels.childCount(), tiles.size());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const BoardTile* tile = tiles[i];
            const engine::Vector3 p = camera.WorldToScreenPoint(tile->transform().position());
            // A ray at the tile's centre has to meet no UI element, or a press there would go to
            // that element instead of the tile.
            EXPECT_TRUE(engine::EventSystem::RaycastAll({p.x, p.y}).empty())
                << at << " tile (" << tile->Coordinate().x << ", " << tile->Coordinate().y << ")";
            EXPECT_GE(p.x, 0.f) << at;
            EXPECT_LE(p.x, size.x) << at;
            EXPECT_GE(p.y, 0.f) << at;
            EXPECT_LE(p.y, size.y) << at;
            const engine::Rect label =
                labels.child(i).GetComponent<engine::RectTransform>()->screenRect();
            // At the tile's lower edge, as the workspace writes them.
            const float pixelsPerWorld = size.y / (2.f * camera.orthographicSize());
            // The orthographic size is half the height of the view in world units, so the screen
            // height divided by twice that gives pixels per unit: 1920 pixels at a size of 10
            // would be 96. The label sits 0.78 of the tile's centre height below the centre,
            // turned into pixels with that factor.
            const float below = scenes::kEditorCenterHeight * 0.78f * pixelsPerWorld;
            EXPECT_NEAR(label.x + label.width / 2.f, p.x, 1.f) << at << " label " << i;
            EXPECT_NEAR(label.y + label.height / 2.f, p.y - below, 1.f) << at << " label " << i;
        }
        for (engine::Button* button : rt.FindObjectsOfType<engine::Button>()) {
            const engine::Rect r = button->GetComponent<engine::RectTransform>()->screenRect();
            const std::string path = at + " " + button->sceneObject().Path();
            // Half a pixel of slack lets rounding in the layout pass, but not a control that
            // really hangs over the edge.
            EXPECT_GE(r.x, -0.5f) << path;
            EXPECT_GE(r.y, -0.5f) << path;
            EXPECT_LE(r.x + r.width, size.x + 0.5f) << path;
            EXPECT_LE(r.y + r.height, size.y + 0.5f) << path;
        }
        // The lines of what happened and what is wrong are read below the
        // board, never over a tile.
        const float h = scenes::kEditorCenterHeight;
        for (const char* line : {"Notice", "Warning"}) {
            const engine::Rect r =
                Ui().sceneObject().Find(line)->GetComponent<engine::RectTransform>()->screenRect();
            for (const BoardTile* tile : tiles) {
                const engine::Vector3 c = tile->transform().position();
                // A regular hexagon that reaches h above and below its centre has its corners
                // 2h/√3 to either side, about 1.155h. The two corner points thus make the box
                // around the whole tile, not just its centre.
                const engine::Vector3 low =
                    camera.WorldToScreenPoint({c.x - 2.f * h / std::sqrt(3.f), c.y - h, c.z});
                const engine::Vector3 high =
                    camera.WorldToScreenPoint({c.x + 2.f * h / std::sqrt(3.f), c.y + h, c.z});
                // Two boxes overlap when each begins before the other ends, on both axes. The
                // comparisons are strict, so a line that just touches the tile's box passes.
                EXPECT_FALSE(r.x < high.x && low.x < r.x + r.width && r.y < high.y &&
                             low.y < r.y + r.height)
                    << at << " " << line << " over the tile (" << tile->Coordinate().x << ", "
                    << tile->Coordinate().y << ")";
            }
        }
    }
}

TEST_F(WorkspaceTest, EveryControlIsAThumbsSizeOnAPhoneUprightAndSideways) {
    // A phone of 390 x 844 CSS pixels at three device pixels each and one of
    // 375 x 667 at two, both ways up: every control of every tab, the level
    // field and its number pad included, is at least 48 CSS pixels each way.
    struct Phone {
        // The size is in device pixels, and cssPixel says how many of them make one CSS pixel. At
        // 3 a control needs 144 device pixels each way to measure 48, at 2 it needs 96.
        int width, height;
        float cssPixel;
    };
    for (Phone phone : {Phone{1170, 2532, 3.f}, Phone{2532, 1170, 3.f}, Phone{750, 1334, 2.f},
                        Phone{1334, 750, 2.f}}) {
        engine::Screen::SetSize(phone.width, phone.height);
        for (Tab tab : {Tab::Design, Tab::Hint, Tab::Play}) {
            // The tabs are opened in turn so that the controls of each are shown and laid out when
            // they are measured.
            OpenTab(tab);
            if (tab == Tab::Hint) Moves().OnClickAdd(); // an entry with its delete button
            // Focusing the field brings up its number pad, whose keys are then measured with the
            // other buttons; the two frames give it time to appear.
            Field().Focus();
            Frames(2);
            engine::LayoutGroup::ArrangeAll();
            const std::string at =
                fmt::format("{}x{} {}", phone.width, phone.height, ToString(tab));
            auto expectThumbSized = [&](const engine::Component& control) {
                const engine::Rect r = control.GetComponent<engine::RectTransform>()->screenRect();
                EXPECT_GE(r.width / phone.cssPixel, 48.f)
                    << at << " " << control.sceneObject().Path();
                EXPECT_GE(r.height / phone.cssPixel, 48.f)
                    << at << " " << control.sceneObject().Path();
            };
            for (auto* c : rt.FindObjectsOfType<engine::Button>())
                expectThumbSized(*c);
            for (auto* c : rt.FindObjectsOfType<TabButton>())
                expectThumbSized(*c);
            for (auto* c : rt.FindObjectsOfType<LevelEditor::PieceTileUI>())
                expectThumbSized(*c);
            expectThumbSized(Field());
        }
    }
}

TEST_F(WorkspaceTest, DesignClicksPlaceRemoveAndReplace) {
    const Vector2Int c{2, 4};
    // One click on the same tile: the side chosen before it, and the whole board expected after
    // it.
    struct Step {
        bool side;
        std::vector<PieceData> after;
    };
    for (Step step : {Step{false, {{c, false}}}, Step{false, {}}, Step{false, {{c, false}}},
                      Step{true, {{c, true}}}, Step{false, {{c, false}}}, Step{true, {{c, true}}},
                      Step{true, {}}}) {
        // A click with the side the piece already shows removes it, and a click with the other
        // side replaces it. The seven steps place, remove, place, replace, replace back, replace
        // again and remove.
        PickSide(step.side);
        Click(c);
        EXPECT_EQ(Pieces(), step.after);
        EXPECT_EQ(Ui().Unsaved(), !step.after.empty()) << "an empty board from nothing is no work";
        Frame();
        // Counts the piece objects under the tile, inactive ones included, so a replaced piece
        // still playing its hide would make two.
        EXPECT_EQ(Board()[c].sceneObject().GetComponentsInChildren<Piece>(true).size(),
                  step.after.size())
            << "a replaced piece is gone at once, without a hide";
    }
}

TEST_F(WorkspaceTest, UndoAndRedoWalkEveryEditOnTheBoardAndInTheList) {
    Frame();
    EXPECT_FALSE(Interactable("UndoEdit"));
    EXPECT_FALSE(Interactable("RedoEdit"));
    // Five edits follow, one undo step each: two pieces placed, one of them replaced by the other
    // side, a touch, and a calculated list.
    Click(Coords{{0, 0}, {1, 0}});
    PickSide(true);
    Click({1, 0});
    OpenTab(Tab::Play);
    Click({0, 0});
    OpenTab(Tab::Hint);
    Moves().OnClickAutoCalculate();
    const std::vector<PieceData> scrambled = Pieces();
    ASSERT_EQ(MoveList(), (Coords{{0, 0}}));

    // Each step back shows the board and the list as they were before it.
    struct Before {
        std::vector<PieceData> pieces;
        Coords moves, touches;
    };
    // What the board holds after each of the five undos. The first takes back only the calculated
    // list and keeps the touch, the second the touch, the third the replacement, and the last two
    // the placed pieces.
    const std::vector<Before> back{
        {scrambled, {}, {{0, 0}}},
        {{{{0, 0}, false}, {{1, 0}, true}}, {}, {}},
        {{{{0, 0}, false}, {{1, 0}, false}}, {}, {}},
        {{{{0, 0}, false}}, {}, {}},
        {{}, {}, {}},
    };
    Frame();
    EXPECT_TRUE(Interactable("UndoEdit"));
    for (const Before& step : back) {
        // Raises the button's own event, so the wiring from the button to the editor is tested
        // along with the undo.
        ButtonNamed("UndoEdit").onClick.Raise();
        EXPECT_EQ(Pieces(), step.pieces);
        EXPECT_EQ(MoveList(), step.moves);
        EXPECT_EQ(Board().Touches(), step.touches);
    }
    Ui().OnClickUndo();
    EXPECT_TRUE(Pieces().empty()) << "nothing more to undo";
    // Half a second of frames, for the removed pieces to finish hiding. After that no piece object
    // may be left on any tile.
    Frames(30);
    EXPECT_FALSE(Interactable("UndoEdit"));
    std::size_t onScreen = 0;
    for (BoardTile* tile : Board().BoardTiles())
        onScreen += tile->sceneObject().GetComponentsInChildren<Piece>(true).size();
    EXPECT_EQ(onScreen, 0u);

    // Redo walks forward again, to the last edit.
    for (int i = 0; i < 5; ++i)
        ButtonNamed("RedoEdit").onClick.Raise();
    // Five redos for five undos lead back to the scrambled board, the list and the recorded touch,
    // not just to the same pieces.
    EXPECT_EQ(Pieces(), scrambled);
    EXPECT_EQ(MoveList(), (Coords{{0, 0}}));
    EXPECT_EQ(Board().Touches(), (Coords{{0, 0}})) << "the touch is recorded again";
    Frame();
    EXPECT_FALSE(Interactable("RedoEdit"));

    // An edit after undo drops what was undone; a load is a step too.
    Ui().OnClickUndo();
    // The undo just before has taken back the calculated list, so there is something to redo. The
    // design click must drop it, or a redo would put old state over the new edit.
    OpenTab(Tab::Design);
    Click({2, 2});
    EXPECT_FALSE(Ui().Document().CanRedo());
    Type("7");
    Ui().OnLoadLevel();
    Answer(true);
    EXPECT_EQ(Pieces().size(), ResourceManager::GetLevel(7)->PieceDatas()->size());
    Ui().OnClickUndo();
    // The pieces at (0,0) and (1,0), and the one placed at (2,2) after the undo. The load was one
    // step, so a single undo brings the draft back.
    EXPECT_EQ(Pieces().size(), 3u) << "the draft from before the load";
}

TEST_F(WorkspaceTest, UndoAndRedoAnswerTheirKeysAndTheScrambleTurnsBack) {
    Click(Coords{{0, 0}, {1, 0}, {1, 1}});
    OpenTab(Tab::Play);
    Click({1, 0});
    const std::vector<PieceData> touched = Pieces();
    using engine::Key;
    using engine::KeyChord;
    using engine::KeyModifiers;
    // Each round makes the second touch and takes it back with one of the chords, so both chords
    // start from the same board and have the same result to reach.
    for (KeyChord undo : {KeyChord{Key::U}, KeyChord{Key::Z, KeyModifiers::Ctrl}}) {
        Click({1, 0});
        Frame();
        engine::Input::QueueKeyDown(undo.key, undo.modifiers);
        Frame();
        EXPECT_EQ(Pieces(), touched) << "the second touch is taken back";
    }
    for (KeyChord redo : {KeyChord{Key::Z, KeyModifiers::Ctrl | KeyModifiers::Shift},
                          KeyChord{Key::Y, KeyModifiers::Ctrl}}) {
        Ui().OnClickUndo();
        // Makes sure the undo really changed the board; otherwise a redo key that does nothing
        // would pass.
        EXPECT_NE(Pieces(), touched);
        Frame();
        engine::Input::QueueKeyDown(redo.key, redo.modifiers);
        Frame();
        EXPECT_EQ(Pieces(), touched) << "the touch is made again";
    }
}

TEST_F(WorkspaceTest, EachTabGivesABoardClickOneMeaning) {
    Click(Coords{{0, 0}, {1, 0}, {1, 1}});
    const std::vector<PieceData> design = Pieces();

    OpenTab(Tab::Hint);
    Moves().OnClickAdd();
    // Adding has already selected this entry. Clicking it again must leave it selected, or the
    // next tile click would be lost.
    Moves().Tiles()[0]->OnClicked();
    Click({1, 1});
    EXPECT_EQ(Pieces(), design);
    EXPECT_TRUE(Board().Touches().empty());
    EXPECT_EQ(MoveList(), (Coords{{1, 1}}));
    // Names the kind of edit the next undo would take back. The coordinate counts as an edit of
    // the list, although the click landed on the board.
    EXPECT_EQ(Ui().Document().UndoneEdit(), LevelEditor::Edit::Moves)
        << "giving a move a coordinate is an edit of the list";

    OpenTab(Tab::Play);
    Click({1, 1});
    EXPECT_EQ(Board().Touches(), (Coords{{1, 1}}));
    EXPECT_EQ(MoveList(), (Coords{{1, 1}})) << "the hidden list does not listen";
    EXPECT_EQ(Pieces().size(), 3u);
    EXPECT_EQ(Ui().Document().UndoneEdit(), LevelEditor::Edit::Touch);

    OpenTab(Tab::Design);
    // This edits the board the touches were played on, so they no longer describe a way back to a
    // design and are dropped.
    Click({1, 0});
    EXPECT_TRUE(Board().Touches().empty()) << "a design click discards the touches";
    OpenTab(Tab::Hint);
    // With the touches gone the calculation empties the list, and the (1,1) entered by hand goes
    // too.
    Moves().OnClickAutoCalculate();
    EXPECT_TRUE(MoveList().empty());
}

TEST_F(WorkspaceTest, UndoTakesBackTheLastTouchAndDoesNothingWithoutOne) {
    Click(Coords{{0, 0}, {1, 0}});
    OpenTab(Tab::Play);
    auto& play = Find<LevelEditor::PlayPanel>();
    const std::vector<PieceData> design = Pieces();
    // With no touch recorded, the play tab's undo must do nothing. It does not reach back to the
    // placed pieces, as the editor's own undo would.
    play.OnClickUndo();
    EXPECT_EQ(Pieces(), design);
    Click({0, 0});
    play.OnClickUndo();
    EXPECT_EQ(Pieces(), design);
    EXPECT_TRUE(Board().Touches().empty());
}

TEST_F(WorkspaceTest, TheNumberFieldReadsOnlyPositiveNumbersAsLevels) {
    // Text that is no number, has letters after it or does not fit an int reads as 0; 2147483648
    // is one more than an int can hold. A negative number comes through as it is, so a caller has
    // to test for a positive level, not just for 0.
    for (auto [text, level] : std::vector<std::pair<std::string, int>>{{"", 0},
                                                                       {"abc", 0},
                                                                       {"-", 0},
                                                                       {"0", 0},
                                                                       {"-3", -3},
                                                                       {"241", 241},
                                                                       {"2147483647", 2147483647},
                                                                       {"2147483648", 0},
                                                                       {"7x", 0}}) {
        Type(text);
        EXPECT_EQ(Ui().Level(), level) << '"' << text << '"';
    }
    Ui().SetLevel(12);
    EXPECT_EQ(Field().text(), "12");

    // One piece, so that there is a draft which could be saved or lost by mistake.
    Click({0, 0});
    for (const char* text : {"", "0", "-3", "abc"}) {
        Type(text);
        // A draft is tested under no number too.
        EXPECT_EQ(States(), (Buttons{false, false, true})) << '"' << text << '"';
        SaveAnyway();
        Ui().OnLoadLevel();
    }
    // Neither the save nor the load did anything under these texts. No question was answered
    // either, so the piece is still there because the calls were ignored.
    EXPECT_EQ(Pieces(), (std::vector<PieceData>{{{0, 0}, false}})) << "ignored";
    EXPECT_EQ(ResourceManager::LevelsScriptable().Count(), 239u);
}

TEST_F(WorkspaceTest, TheButtonsFollowTheNumberAndTheChanges) {
    // The states are read as load, save, play. Load follows the typed number, save needs something
    // the book does not hold, and play needs pieces on the board.
    Type("8");
    EXPECT_EQ(States(), (Buttons{false, false, false})) << "no level 8, no draft to test";
    Type("7");
    EXPECT_EQ(States(), (Buttons{true, false, false})) << "an empty board has nothing to test";
    Click({0, 0});
    // The test plays the draft as it stands, saved or not.
    EXPECT_EQ(States(), (Buttons{true, true, true})) << "a design change";
    // The draft has an unsaved piece, so the load waits for an answer before it replaces the
    // board.
    Ui().OnLoadLevel();
    Answer(true);
    EXPECT_EQ(States(), (Buttons{true, false, true})) << "loading leaves nothing unsaved";

    OpenTab(Tab::Play);
    // Touches a tile that surely has a piece, since it comes from the stored level itself. A touch
    // on an empty tile would record nothing to calculate from.
    Click(ResourceManager::GetLevel(7)->PieceDatas()->front().coordinate);
    OpenTab(Tab::Hint);
    Moves().OnClickAutoCalculate();
    // The touches set a new start: the book does not hold it yet.
    EXPECT_EQ(States(), (Buttons{true, true, true})) << "touches and auto-calculation";
    Ui().OnLoadLevel();
    Answer(true);
    EXPECT_EQ(States(), (Buttons{true, false, true})) << "loaded again";
    // Nothing was edited since the load. Save becomes possible because the book has no level 8
    // that these pieces could already match.
    Type("8");
    EXPECT_EQ(States(), (Buttons{false, true, true})) << "the loaded level under a new number";
    Type("7");
    Moves().OnClickAdd();
    EXPECT_EQ(States(), (Buttons{true, true, true})) << "an added move";
    Ui().OnLoadLevel();
    Answer(true);
    // The reload has put the stored moves back and cleared the changes, so the state read next
    // comes from this deletion alone.
    Moves().Tiles()[0]->OnClickDelete();
    EXPECT_EQ(States(), (Buttons{true, true, true})) << "a deleted move";
}

TEST_F(WorkspaceTest, LoadingShowsTheStoredPiecesAndMoves) {
    Click(Coords{{4, 0}, {4, 1}});
    OpenTab(Tab::Hint);
    Moves().OnClickAdd();
    Type("7");
    // With unsaved work on the board this only opens the question. The board and the list stay as
    // they are until it is answered, and a refusal leaves them so.
    Ui().OnLoadLevel();
    EXPECT_EQ(Pieces().size(), 2u) << "nothing is thrown away before the answer";
    EXPECT_EQ(Question().Current().title, "Load level 7?");
    Answer(false);
    EXPECT_EQ(Pieces().size(), 2u) << "cancelled";
    EXPECT_EQ(MoveList().size(), 1u);
    Ui().OnLoadLevel();
    Answer(true);
    auto stored = ResourceManager::GetLevel(7);
    std::vector<PieceData> expected = *stored->PieceDatas();
    // The board lists its pieces in tile order, while a stored level may have them in any order.
    // Sorting by tile index makes the two comparable.
    std::sort(expected.begin(), expected.end(), [](const PieceData& a, const PieceData& b) {
        return Board::GetTileIndex(a.coordinate) < Board::GetTileIndex(b.coordinate);
    });
    EXPECT_EQ(Pieces(), expected);
    EXPECT_EQ(MoveList(), *stored->Moves());
    EXPECT_FALSE(Ui().Dirty());
    EXPECT_TRUE(Board().Touches().empty());
    EXPECT_EQ(Ui().Tab(), Tab::Hint) << "loading keeps the tab";
    // Gives the hidden pieces time to go. Counting at once could find both the old pieces and the
    // loaded ones.
    Frames(30);
    std::size_t onScreen = 0;
    for (BoardTile* tile : Board().BoardTiles())
        onScreen += tile->sceneObject().GetComponentsInChildren<Piece>(true).size();
    EXPECT_EQ(onScreen, expected.size()) << "the earlier pieces hid and went";
}

TEST_F(WorkspaceTest, SavingReplacesOrAddsTheRecordAndWritesTheBookFile) {
    ::Levels& book = ResourceManager::LevelsScriptable();
    const std::size_t count = book.Count();

    Type("7");
    // The board is empty, so nothing could be lost and the load goes through without a question.
    Ui().OnLoadLevel();
    OpenTab(Tab::Play);
    const Vector2Int touched = ResourceManager::GetLevel(7)->Moves()->front();
    Click(touched);
    OpenTab(Tab::Design);
    // The design click drops the record of the touch but keeps the sides it turned, and those are
    // what the save has to store.
    Click({4, 6});
    OpenTab(Tab::Hint);
    EditMoves(Coords{{1, 1}});
    SaveAnyway();
    EXPECT_EQ(book.Count(), count) << "7 replaced";
    // The levels are stored in ascending order starting at 1, so level 7 has index 6. A replaced
    // record must keep its place.
    EXPECT_EQ(book.StoredLevels()[6].LevelNo(), 7) << "in place";
    EXPECT_EQ(*book.Item(7).PieceDatas(), Pieces()) << "with the sides after the touches";
    EXPECT_EQ(*book.Item(7).Moves(), (Coords{{1, 1}}));
    EXPECT_EQ(States(), (Buttons{true, false, true}));

    Type("8");
    // The same board goes into the gap at 8, so the new record has to land at index 7, between 7
    // and 9, and not at the end.
    SaveAnyway();
    EXPECT_EQ(book.Count(), count + 1) << "8 added";
    EXPECT_EQ(book.StoredLevels()[7].LevelNo(), 8) << "in order";
    EXPECT_EQ(States(), (Buttons{true, false, true}));

    // Waits for the writer thread and parses the file again, so the comparison is with what a new
    // run would read, not with the book in memory.
    const Levels onDisk = editortest::ReadBookFile(assets.Book());
    EXPECT_EQ(onDisk.StoredLevels(), book.StoredLevels());
}

TEST_F(WorkspaceTest, AnEmptyBoardIsSavedOnlyOnceAsked) {
    Type("270");
    // Pressed directly, because the fixture's SaveAnyway would answer this very question by
    // itself.
    Ui().OnClickSave();
    ASSERT_TRUE(Asking()) << "a level players could never solve";
    EXPECT_EQ(Question().Current().title, "Save level 270 although it has no pieces?");
    Answer(false);
    EXPECT_FALSE(ResourceManager::LevelsScriptable().HasLevel(270));
    Ui().OnClickSave();
    Answer(true);
    ::Level saved = ResourceManager::LevelsScriptable().Item(270);
    // Both lists must be present and empty. A record without them would fail here before anything
    // reads through them.
    ASSERT_TRUE(saved.PieceDatas() && saved.Moves());
    EXPECT_TRUE(saved.PieceDatas()->empty());
    EXPECT_TRUE(saved.Moves()->empty());
    EXPECT_TRUE(ResourceManager::LevelsScriptable().HasLevel(270));
}

TEST_F(WorkspaceTest, TheWarningLineAlwaysDescribesTheBoardAsItIsNow) {
    auto& line = *Ui().sceneObject().Find("Warning")->GetComponent<engine::Text>();
    // Plays a frame and compares the text on show with what the editor reports, so each use checks
    // that the line on the screen keeps up too.
    auto warning = [&] {
        Frame();
        EXPECT_EQ(line.text(), Ui().Warning());
        return Ui().Warning();
    };
    EXPECT_EQ(warning(), "") << "an empty board: nothing made yet";
    Type("241");
    // Three pieces with the same side up: a player would have nothing to do.
    Click(Coords{{0, 0}, {1, 0}, {1, 3}});
    EXPECT_EQ(warning(), "Starts solved: every piece shows the same side");

    OpenTab(Tab::Play);
    // The touch turns (1,0) and its neighbour (0,0), while (1,3) stays. The sides now differ, and
    // one more touch on (1,0) would solve the board.
    Click({1, 0});
    EXPECT_EQ(warning(), "No moves yet: add them, or press Solve");

    OpenTab(Tab::Hint);
    EditMoves(Coords{{2, 0}});
    EXPECT_EQ(warning(), "Move 1 (2,0) touches no piece: the game would refuse it");
    // Touching (1,3) turns it and (0,0), but (1,0) still shows the other side, so the list is
    // playable and yet no solution.
    EditMoves(Coords{{1, 3}});
    EXPECT_EQ(warning(), "The moves do not solve the level");

    // Touching a piece twice changes nothing: the list solves the level, but
    // a player would beat its length.
    EditMoves(Coords{{1, 3}, {1, 0}, {1, 3}});
    EXPECT_EQ(warning(), "More moves than needed: 1 move solves it (press Solve)");
    // One touch was recorded, on (1,0), so the calculated list is a single move. That is also the
    // shortest, and the warning goes.
    Moves().OnClickAutoCalculate();
    EXPECT_EQ(warning(), "");
    SaveAnyway();
    EXPECT_EQ(warning(), "");
    EXPECT_EQ(Ui().Notice(), "Storing the level book...") << "not said before it is on disk";
    // The save has only been handed to the writer so far. The notice may claim it after the writer
    // is done and the editor has played a frame to hear of it.
    SavedToDisk();
    EXPECT_EQ(Ui().Notice(), "Saved level 241: 3 pieces, 1 move");
    EXPECT_EQ(*ResourceManager::LevelsScriptable().Item(241).Moves(), (Coords{{1, 0}}));

    OpenTab(Tab::Play);
    // The same touch again undoes the scramble, so the saved level and the board now differ: the
    // warning describes the board and the notice about the save is withdrawn.
    Click({1, 0});
    EXPECT_EQ(warning(), "Starts solved: every piece shows the same side") << "after the save too";
    EXPECT_EQ(Ui().Notice(), "") << "the notice spoke of the board before";
}

TEST_F(WorkspaceTest, EveryLineFitsItsBox) {
    // The longest sentences each line says, measured in the line's own font:
    // one line each, within the box.
    struct Line {
        // The name of the text object under the workspace, and the sentences to be measured in its
        // font.
        const char* name;
        std::vector<std::string> sentences;
    };
    const Line lines[] = {
        {"Warning",
         {"Levels.json could not be read: saves last until the editor closes",
          "Not in the book file yet: another program damaged the book file",
          fmt::format("Not a level number: type a whole number from 1 to {}",
                      LevelEditor::UIManager::MAX_LEVEL),
          "Move 99 (4,23) touches no piece: the game would refuse it",
          "Starts solved: every piece shows the same side", "The moves do not solve the level",
          "No moves yet: add them, or press Solve",
          "More moves than needed: 60 moves solve it (press Solve)"}},
        {"Notice",
         {"Not saved: level 2147483646. Save again, or wait for the next try",
          "Loaded level 2147483646: 61 pieces, 100 moves; 30 off board, 30 doubled",
          "Solved in 61 moves, the fewest there are", "No touches solve the pieces on the board",
          "Cleared: the board is ready for a new level"}},
    };
    // The code buttons' captions, upright where they are narrowest: whole,
    // on one line.
    for (const char* button : {"CopyCode", "OpenCode"}) {
        const auto& caption = *Ui().sceneObject().Find(std::string(button) + "/Caption");
        const engine::Text& label = *caption.GetComponent<engine::Text>();
        engine::LayoutGroup::ArrangeAll();
        const engine::Vector2 size = caption.GetComponent<engine::RectTransform>()->rectSize();
        // Lays the caption out in its real box. Line count and cut are both checked, because a
        // caption could stay on one line by losing its end.
        const engine::TextLayout layout = label.LayOut(1.f, size.x, size.y);
        EXPECT_EQ(layout.lines.size(), 1u) << button << ": " << label.text();
        EXPECT_FALSE(layout.cut) << button << ": " << label.text();
    }
    for (const Line& line : lines) {
        const auto& object = *Ui().sceneObject().Find(line.name);
        const engine::Text& label = *object.GetComponent<engine::Text>();
        const std::shared_ptr<engine::Font> font = engine::Font::Default(
            label.bold() ? engine::FontStyle::Bold : engine::FontStyle::Regular);
        ASSERT_TRUE(font);
        // The sentences carry the largest numbers they can show, such as the ten digits of the
        // highest level, so shorter ones fit as well.
        const float width = object.GetComponent<engine::RectTransform>()->sizeDelta.x;
        for (const std::string& sentence : line.sentences)
            EXPECT_LE(font->MeasureWidth(sentence, label.fontSize()), width)
                << line.name << ": " << sentence;
    }
}

TEST_F(WorkspaceTest, TheNumberFieldKeepsWhatIsTypedAndOnlyANumberIsALevel) {
    // Typed through the keyboard, the way a designer types it.
    engine::InputField& field = Field();
    field.Focus();
    for (const char* typed : {"1.5", "12abc", "2147483648"}) {
        // Typed text is added to what the field holds, so it is emptied before each sample.
        field.SetText("");
        engine::Input::QueueText(typed);
        Frame();
        EXPECT_EQ(field.text(), typed) << "nothing dropped, nothing cut";
    }
    // No more than the largest number's ten digits, which all fit the field.
    field.SetText("");
    engine::Input::QueueText("214748364612345");
    Frame();
    // Fifteen digits are queued and the first ten stay, which make exactly the highest level
    // number.
    EXPECT_EQ(field.text(), "2147483646");
    const engine::Text& shown = *field.textComponent();
    const auto font = engine::Font::Default(shown.bold() ? engine::FontStyle::Bold
                                                         : engine::FontStyle::Regular);
    EXPECT_LE(font->MeasureWidth("2147483646", shown.fontSize()),
              shown.sceneObject().GetComponent<engine::RectTransform>()->sizeDelta.x)
        << "the ten digits fit";
    // Puts a piece on the board, so that a save would have something to write if a bad number got
    // through.
    Click({0, 0});
    for (const char* text :
         {"1.5", "12abc", "2147483648", "2147483647", "007", "+5", " 5", "-3", "0", "15 "}) {
        Type(text);
        // TypedLevel is stricter than Level: -3 gives no value here, and neither do leading zeros,
        // signs or spaces around a number. 2147483647 fits an int but lies one above the highest
        // level.
        EXPECT_EQ(Ui().TypedLevel(), std::nullopt) << '"' << text << '"';
        EXPECT_EQ(States(), (Buttons{false, false, true})) << '"' << text << '"';
        EXPECT_EQ(Ui().Warning(), "Not a level number: type a whole number from 1 to 2147483646")
            << '"' << text << '"';
        EXPECT_EQ(field.textComponent()->color(), Palette::ButtonDanger) << "shown as invalid";
        // Under a text that is no level, this must save nothing. The unchanged count of levels
        // after the loop shows it.
        SaveAnyway();
    }
    EXPECT_EQ(ResourceManager::LevelsScriptable().Item(15).PieceDatas()->size(),
              ResourceManager::GetLevel(15)->PieceDatas()->size());
    EXPECT_EQ(ResourceManager::LevelsScriptable().Count(), 239u) << "nothing saved";
    for (auto [text, level] : std::vector<std::pair<const char*, int>>{
             {"1", 1}, {"15", 15}, {"2147483646", 2147483646}}) {
        Type(text);
        EXPECT_EQ(Ui().TypedLevel(), level) << text;
        // The colour follows the text in the next frame, so it returns to normal only after this.
        Frame();
        EXPECT_EQ(field.textComponent()->color(), Palette::TextPrimary);
    }
}

TEST_F(WorkspaceTest, SavingOverAnotherLevelAsksAndSaysWhatItDid) {
    ::Levels& book = ResourceManager::LevelsScriptable();
    // A copy of the stored level, to show after the refusal that the book was not touched.
    const ::Level before = book.Item(15);
    Type("15");
    Click(Coords{{0, 0}, {1, 0}});
    // Two unflipped pieces start solved, so a first question asks about that and the fixture
    // answers it. The one still open afterwards is about replacing level 15.
    SaveAnyway();
    ASSERT_TRUE(Asking()) << "15 holds another level";
    EXPECT_EQ(Question().Current().title, "Replace level 15?");
    EXPECT_THAT(Question().Current().message, HasSubstr("the board (2 pieces, no moves)"));
    Answer(false);
    EXPECT_EQ(book.Item(15), before) << "cancelled: the book's level stays";
    EXPECT_TRUE(Ui().Dirty());

    SaveAnyway();
    Answer(true);
    EXPECT_EQ(book.Item(15).PieceDatas()->size(), 2u);
    // The notice with the piece count appears only once the file is written and a frame has
    // passed.
    SavedToDisk();
    EXPECT_EQ(Ui().Notice(), "Saved level 15: 2 pieces, no moves");

    // Saving the level that is on the board again asks nothing.
    Click({1, 1});
    // The board now belongs to level 15, so saving it there again replaces the designer's own work
    // and needs no question.
    SaveAnyway();
    EXPECT_FALSE(Asking());
    SavedToDisk();
    EXPECT_EQ(Ui().Notice(), "Saved level 15: 3 pieces, no moves");

    // Nor does a new number.
    Type("8");
    Click({1, 2});
    // 8 is free in the book, so there is no level to replace. The board has four pieces by now.
    SaveAnyway();
    EXPECT_FALSE(Asking());
    EXPECT_EQ(book.Item(8).PieceDatas()->size(), 4u);
}

TEST_F(WorkspaceTest, TheQuestionTakesReturnAndEscape) {
    Type("7");
    Click({0, 0});
    Ui().OnLoadLevel();
    ASSERT_TRUE(Asking());
    // Escape has to mean the same as the cancel button: the question closes and the draft stays.
    engine::Input::QueueKeyDown(engine::Key::Escape);
    Frame();
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Pieces().size(), 1u) << "cancelled";
    Ui().OnLoadLevel();
    // Return confirms, and the load goes on in the same frame that handles the key.
    engine::Input::QueueKeyDown(engine::Key::Return);
    Frame();
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Pieces().size(), ResourceManager::GetLevel(7)->PieceDatas()->size()) << "loaded";
}

TEST_F(WorkspaceTest, LoadingOverUnsavedTouchesAsksAndATestDoesNot) {
    Type("7");
    Ui().OnLoadLevel();
    EXPECT_FALSE(Asking()) << "nothing on the board to lose";
    EXPECT_THAT(Ui().Notice(), HasSubstr("Loaded level 7: "));
    OpenTab(Tab::Play);
    // A touch turns pieces, so the board no longer matches the stored level although nothing was
    // placed or removed.
    Click(ResourceManager::GetLevel(7)->PieceDatas()->front().coordinate);
    EXPECT_TRUE(Ui().Unsaved()) << "the touch turned pieces";
    Ui().OnLoadLevel();
    ASSERT_TRUE(Asking());
    Answer(false);
    Ui().OnClickPlay();
    EXPECT_FALSE(Asking()) << "the test plays the draft, which waits for the way back";
    // The test is handed over as an editor game with the typed number, which is how the game knows
    // where it was started from.
    EXPECT_EQ(MyGame::GameManager::LoadGameDetails(), (LoadGameDetails{GameType::Editor, 7}));
}

TEST_F(WorkspaceTest, ThePlayTabShowsTheRecordedTouches) {
    Click(Coords{{0, 0}, {1, 0}});
    OpenTab(Tab::Play);
    const auto& count =
        *Find<LevelEditor::PlayPanel>().sceneObject().Find("Touches")->GetComponent<engine::Text>();
    // The count is written during a frame, not at the moment of the touch.
    Frame();
    EXPECT_EQ(count.text(), "No touches recorded");
    Click(Coords{{0, 0}, {1, 0}});
    Frame();
    EXPECT_EQ(count.text(), "2 touches recorded");
    Find<LevelEditor::PlayPanel>().OnClickUndo();
    Frame();
    EXPECT_EQ(count.text(), "1 touch recorded");
}

TEST_F(WorkspaceTest, ALevelWithTwoPiecesOnOneTileLoadsTheSameEveryTime) {
    // Four records for two places on the board: (0,0) comes twice, first unflipped and then
    // flipped, and (9,0) lies outside. The load keeps two, and its notice counts one off board and
    // one doubled.
    ResourceManager::LevelsScriptable().AddOrUpdateLevel(::Level(
        8, std::vector<PieceData>{{{0, 0}, false}, {{1, 0}, true}, {{0, 0}, true}, {{9, 0}, true}},
        std::vector<Vector2Int>{{1, 0}}));
    Type("8");
    for (int reload = 0; reload < 3; ++reload) {
        // The first load leaves nothing unsaved, so the later ones need no answer.
        Ui().OnLoadLevel();
        EXPECT_EQ(Pieces(), (std::vector<PieceData>{{{0, 0}, true}, {{1, 0}, true}}))
            << "the later record of a tile wins";
        EXPECT_EQ(Ui().Notice(), "Loaded level 8: 2 pieces, 1 move; 1 off board, 1 doubled");
        Frames(30);
        std::size_t onScreen = 0;
        for (BoardTile* tile : Board().BoardTiles())
            onScreen += tile->sceneObject().GetComponentsInChildren<Piece>(true).size();
        // Objects are counted, not just piece data: a doubled record or an earlier load that left
        // its piece behind would raise the number above two.
        EXPECT_EQ(onScreen, 2u) << "reload " << reload;
    }
}

TEST_F(WorkspaceTest, ADamagedOrNewerBookIsNamedTheMomentTheEditorOpens) {
    const std::string newer = R"({"version": 2, "_levels": []})";
    for (const std::string& text : {std::string("{ not a level book"), newer}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        storage_test::WriteAll(assets.Book(), text);
        // The book was already loaded by the constructor. The cache is dropped and the folder set
        // again, so that opening the editor reads the file just written.
        engine::Assets::Reset();
        engine::Assets::SetFolder(assets.folder.path());
        OpenEditor();
        ASSERT_TRUE(Asking());
        EXPECT_EQ(Question().Current().title, "The level book cannot be read");
        EXPECT_THAT(Question().Current().message, HasSubstr(assets.Book().string() + ": "));
        EXPECT_THAT(Question().Current().message,
                    HasSubstr(text == newer ? "newer than this game reads" : "not valid JSON"));
        // An empty cancel text means there is nothing to choose; the single answer just closes the
        // message.
        EXPECT_EQ(Question().Current().cancel, "") << "only to be read";
        EXPECT_EQ(Ui().Warning(),
                  "Levels.json could not be read: saves last until the editor closes");
        Answer(true);

        Type("3");
        Click({0, 0});
        // The save changes the book in memory but must leave the file alone, because writing would
        // replace content that could not be read.
        SaveAnyway();
        Frame();
        EXPECT_EQ(storage_test::ReadAll(assets.Book()), text) << "never overwritten";
        EXPECT_EQ(Ui().Notice(), "Not saved: level 3");
        EXPECT_EQ(Ui().Warning(),
                  "Levels.json could not be read: saves last until the editor closes");
        EXPECT_TRUE(ResourceManager::LevelsScriptable().HasLevel(3)) << "kept for this run";
        // The errors logged for the unreadable file are expected, so they are captured and checked
        // here.
        EXPECT_FALSE(log.ErrorLines().empty());
    }
}

TEST_F(WorkspaceTest, ATestKeepsTheDraftItsHistoryAndItsTabForTheWayBack) {
    Ui().OnClickPlay();
    EXPECT_NE(MyGame::GameManager::LoadGameDetails().GameType, GameType::Editor)
        << "an empty board has nothing to test";
    Click(Coords{{0, 0}, {1, 0}, {1, 1}});
    OpenTab(Tab::Play);
    Click({1, 0});
    Type("62");
    const std::vector<PieceData> draft = Pieces();
    Ui().OnClickPlay();
    EXPECT_EQ(MyGame::GameManager::LoadGameDetails(), (LoadGameDetails{GameType::Editor, 62}));
    // The scene changes some frames after the button is pressed. The limit of 300 frames, five
    // seconds of play, ends the loop if it never does.
    for (int i = 0; i < 300 && rt.ActiveSceneName() == scenes::kEditorScene; ++i)
        Frame();
    ASSERT_NE(rt.ActiveSceneName(), scenes::kEditorScene) << "the test opened";

    OpenEditor(); // the way back
    // The draft was never saved, so it can only have come back from what the editor kept for the
    // return.
    EXPECT_EQ(Pieces(), draft);
    EXPECT_EQ(Board().Touches(), (Coords{{1, 0}}));
    EXPECT_EQ(Ui().Level(), 62);
    EXPECT_EQ(Ui().Tab(), Tab::Play);
    EXPECT_TRUE(Ui().Unsaved());
    Ui().OnClickUndo();
    Ui().OnClickUndo();
    // The first undo takes back the touch and the second the last placed piece, which leaves two
    // of three.
    EXPECT_EQ(Pieces().size(), 2u) << "the history came back too";
}

TEST_F(WorkspaceTest, AfterAPlayTestTheWorkspaceOpensOnTheTestedLevel) {
    // Has to be set before the scene opens, since the editor takes it up while opening.
    LevelEditor::UIManager::ReopenLevel(7);
    OpenEditor();
    EXPECT_EQ(Ui().Level(), 7);
    EXPECT_EQ(Pieces().size(), ResourceManager::GetLevel(7)->PieceDatas()->size());
    EXPECT_EQ(MoveList(), *ResourceManager::GetLevel(7)->Moves());
    EXPECT_FALSE(Ui().Dirty());
    // Opening uses the number up. The next opening therefore starts with an empty board and no
    // number.
    EXPECT_EQ(LevelEditor::UIManager::LevelToReopen(), 0) << "once";

    OpenEditor();
    EXPECT_EQ(Ui().Level(), 0);
    EXPECT_TRUE(Pieces().empty());
}

} // namespace

namespace {

// The editor's share of the table of extreme numbers (the progress store,
// the level manager and the board have theirs in the level manager's
// tests): a book record holding the ends of the 32-bit range, as any
// program may write one, goes through every step a designer takes with it
// (load, the warning line, the moves list, auto-calculate, the code, save,
// the play button) without a signed overflow, which the sanitizer build
// stops at; what cannot stand on the board is left out and said.
TEST_F(WorkspaceTest, ExtremeNumbersInTheBookAndTheFieldDoNotOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The highest number the field accepts, one below the largest int, so a record stored at the
    // largest int can exist in the book without ever being typed.
    constexpr int kTop = LevelEditor::UIManager::MAX_LEVEL;
    // One record, with the notice and the warning its load must bring. An empty warning means the
    // stored moves already solve what is left on the board.
    struct Case {
        const char* what;
        int number; // stored under it, and typed
        std::vector<PieceData> pieces;
        Coords moves;
        const char* loaded;  // the notice after the load
        const char* warning; // the warning line then
    };
    // Each keeps on the board what the first level keeps, solved by (1, 0).
    const std::vector<Case> cases = {
        {"pieces at the corners of the coordinate range",
         kTop,
         {{{kMax, kMax}, true},
          {{kMin, kMin}, false},
          {{kMax, kMin}, true},
          {{0, 0}, true},
          {{1, 0}, true},
          {{1, 3}, false}},
         {{kMin, kMax}, {1, 0}},
         "Loaded level 2147483646: 3 pieces, 2 moves; 3 off board, 0 doubled",
         "Move 1 (-2147483648,2147483647) touches no piece: the game would refuse it"},
        {"rings and places past the board",
         kTop - 1,
         {{{6, 0}, true},
          {{kMax, 0}, false},
          {{1, kMax}, true},
          {{2, kMin}, true},
          {{1, 3}, false},
          {{0, 0}, true},
          {{1, 0}, true}},
         {{1, 0}, {kMax, kMax}},
         "Loaded level 2147483645: 3 pieces, 2 moves; 4 off board, 0 doubled",
         "Move 2 (2147483647,2147483647) touches no piece: the game would refuse it"},
        {"negative rings and places",
         1000,
         {{{kMin, 0}, true},
          {{-1, -1}, false},
          {{0, kMin}, true},
          {{1, 0}, true},
          {{1, 3}, false},
          {{0, 0}, true}},
         {{1, 0}},
         "Loaded level 1000: 3 pieces, 1 move; 3 off board, 0 doubled",
         ""},
    };
    ::Levels& book = ResourceManager::LevelsScriptable();
    // Beyond what can be typed, so only ever met among the book's records.
    book.AddOrUpdateLevel(
        ::Level(kMax, std::vector<PieceData>{{{0, 0}, true}, {{1, 0}, false}}, Coords{{0, 0}}));
    // A record at the smallest int, whose only piece and move lie off the board. It is never
    // loaded here, only carried along by each save of the book.
    book.AddOrUpdateLevel(
        ::Level(kMin, std::vector<PieceData>{{{kMin, kMin}, true}}, Coords{{kMin, kMin}}));
    // All cases are stored before the first is loaded, so each save writes a book that still holds
    // the other extreme records.
    for (const Case& c : cases)
        book.AddOrUpdateLevel(::Level(c.number, c.pieces, c.moves));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Type(std::to_string(c.number));
        EXPECT_TRUE(States().load);
        Ui().OnLoadLevel();
        Frame();
        // In the first case three of six pieces lie off the board, so the notice counts 3 pieces
        // and 3 off board. The moves are not filtered: both are listed, even the one no tile
        // matches.
        EXPECT_EQ(Ui().Notice(), c.loaded);
        EXPECT_EQ(Ui().Warning(), c.warning);
        OpenTab(Tab::Hint);
        EXPECT_EQ(MoveList(), c.moves) << "the moves list shows what is stored";
        Frame();
        Ui().OnClickCopyCode();
        // Finding the prefix at position 0 means the notice starts with it. A code is refused as
        // long as the warning line has something to say about the level.
        EXPECT_EQ(
            Ui().Notice().rfind(*c.warning ? "No code to copy: " : "Copied the level's code: ", 0),
            0u)
            << Ui().Notice();
        // On the three pieces left, (0,0) and (1,0) are flipped and (1,3) is not, so one touch on
        // (1,0) makes them agree. This also replaces the moves that pointed off the board.
        Moves().OnClickSolve();
        EXPECT_EQ(Ui().Notice(), "Solved in 1 move, the fewest there are");
        Frame();
        EXPECT_EQ(Ui().Warning(), "");
        Ui().OnClickCopyCode();
        EXPECT_EQ(Ui().Notice().rfind("Copied the level's code: OB1-", 0), 0u) << Ui().Notice();
        SaveAnyway();
        // Answers a question the fixture's own answer did not cover, so that the save is sure to
        // go on.
        if (Asking()) Answer(true);
        SavedToDisk();
        EXPECT_EQ(Ui().Notice().rfind(fmt::format("Saved level {}: ", c.number), 0), 0u)
            << Ui().Notice();
        const ::Levels onDisk = editortest::ReadBookFile(assets.Book());
        ASSERT_TRUE(onDisk.Item(c.number).PieceDatas());
        // The save writes the board, not the record it was loaded from, so the pieces off the
        // board are gone from the file.
        EXPECT_EQ(onDisk.Item(c.number).PieceDatas()->size(), 3u);
        EXPECT_EQ(*onDisk.Item(c.number).Moves(), (Coords{{1, 0}}));
        EXPECT_EQ(States(), (Buttons{true, false, true}));
        // Starts the next round from the design tab. The save has left nothing unsaved, so the
        // next load asks nothing.
        OpenTab(Tab::Design);
    }

    // The numbers the field cannot take leave the records beyond it alone.
    for (const char* text : {"2147483647", "2147483648", "4294967296", "99999999999999999999",
                             "-2147483648", "-2147483649"}) {
        // Either side of the accepted range, up to numbers beyond 32 bits and far beyond. None may
        // wrap round to a level that exists, and the load and the save that follow must do
        // nothing.
        Type(text);
        EXPECT_EQ(Ui().TypedLevel(), std::nullopt) << text;
        EXPECT_EQ(States(), (Buttons{false, false, true})) << text << ": the draft is testable";
        Ui().OnLoadLevel();
        SaveAnyway();
    }
    const ::Levels onDisk = editortest::ReadBookFile(assets.Book());
    // Both records are still whole. The piece of the lowest record lies off the board and would
    // have been dropped, had that level been loaded and saved.
    EXPECT_EQ(onDisk.Item(kMax).PieceDatas()->size(), 2u);
    EXPECT_EQ(onDisk.Item(kMin).PieceDatas()->size(), 1u);
}

} // namespace
