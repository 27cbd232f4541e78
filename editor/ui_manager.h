// editor/ui_manager.h: LevelEditor::UIManager, the workspace: the root of the
// editor scene's user interface. It ties together the editor board, the moves
// list, the design palette, the play panel with its undo button, the tab
// strip (Design, Hint, Play) and the level number field with its load, save
// and play buttons. Saving stores the level in the level book and writes the
// book back to its file; play opens the play scene on the level as an editor
// play test. Nothing the designer made is thrown away without a question
// (saving over another level, loading over unsaved work), every step says
// what it did, and a warning line always tells what is wrong now: a level
// book that could not be read, a number that is no level number, a level
// that starts solved or whose moves do not solve it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/piece_data.h"
#include "editor/book_save.h"
#include "editor/editor_document.h"
#include "editor/tab.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class BoardTile;
class Level;
class MovesPanel;
class ModePanel;

namespace engine {
class Button;
class InputField;
class Text;
} // namespace engine

namespace LevelEditor {

class ConfirmPanel;
class GameBoard;
class PieceSelectionPanel;
class PlayPanel;

class UIManager : public engine::Component {
public:
    // The workspace of the editor scene, or null.
    static UIManager* Instance();

    ::LevelEditor::GameBoard* Board() const { return _board.Get(); }

    // The typed number; 0 when the text is not a decimal 32-bit number.
    int Level() const;
    void SetLevel(int level);
    // The typed number when the text is exactly a level number a book can
    // hold: digits without a leading zero, 1 to MAX_LEVEL. Anything else
    // ("1.5", "12abc", "2147483648") is no number at all, never another one.
    std::optional<int> TypedLevel() const;
    // The highest level number: the level after it must have a number too.
    static constexpr int MAX_LEVEL = 2147483646;

    // The level being edited, with its history.
    const EditorDocument& Document() const { return _document; }
    // Whether the draft holds work the book does not (the document's one
    // notion of unsaved work).
    bool Unsaved() const { return _document.IsUnsaved(); }
    bool Dirty() const { return Unsaved(); }

    ::Tab Tab() const { return _tab; }
    // Shows the tab's panel and hides the others; the board touches only in
    // the play tab.
    void SetTab(::Tab tab);

    // Bound to the save button: the board's pieces and the moves list as
    // level `Level`, replacing a record with that number, then the book is
    // written back to its file. Replacing a stored level that is not the one
    // on the board asks first.
    void OnClickSave();
    // Bound to the load button: the stored pieces on the board and the stored
    // moves in the list; over unsaved work it asks first.
    void OnLoadLevel();
    // Bound to the test button: the play scene on the draft as it stands,
    // saved or not, as a play test that keeps nothing in the player's
    // progress; the way back finds the draft, its history and the tab as
    // they were. Offered while the board holds pieces.
    void OnClickPlay();
    bool CanPlay() const;
    // Bound to the export button (where files are exchanged): the book as
    // the designer's download, Levels.json.
    void OnClickExport();
    // Bound to the import button: a book the designer picks takes the
    // place of this one and is saved; a file that is no level book is
    // refused and says why.
    void OnClickImport();
    void ImportBook(const std::string& fileName, const std::string& text);
    // Empties the board and the moves list.
    void Clear();
    // Bound to the design tab's clear button: an empty board and moves list
    // to make a new level on; over unsaved work it asks first.
    void OnClickClearBoard();
    // Copies the board's level (its pieces and the moves' touches) to the
    // clipboard as a level code, or says why it cannot be one.
    void OnClickCopyCode();
    // Puts the level of the code on the clipboard on the board and its
    // solution in the moves list, as unsaved work (over unsaved work it asks
    // first); a clipboard without a playable code changes nothing but the
    // notice, which says what is wrong.
    void OnClickOpenCode();

    // Bound to Undo and Redo (U or Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y): the
    // document a step back or forward in its history, and the board and the
    // moves list with it; nothing when there is no step.
    void OnClickUndo();
    void OnClickRedo();
    // The play tab's undo: the last step back, when it was a touch.
    void OnClickUndoTouch();
    bool CanUndoTouch() const;

    // The moves list was edited (by hand, Solve or Auto-calculate): the
    // document takes its moves as a step of the history.
    void MovesPanelOnMovesEdited(Edit why);

    void ModePanelOnTabChanged(::Tab tab);
    // The design click: place, remove or replace a piece of the palette's side.
    void BoardOnBoardTileClicked(BoardTile& tile);

    // The warning line: what is wrong now ("" when nothing is). It is worked
    // out again every frame from the book, the number and the board.
    const std::string& Warning() const { return _warning; }
    // The notice line: what the last step did ("Saved level 61: 12 pieces,
    // 3 moves"). It stays until the board or the moves change.
    const std::string& Notice() const { return _notice; }
    void SetNotice(std::string notice);

    // The level to load when the workspace next opens: a play test hands
    // back the level it tested. 0 for none.
    static void ReopenLevel(int level);
    static int LevelToReopen();

    void Dump(nlohmann::json& entry) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class>
    friend struct engine::SceneFields;

    engine::Ref<PieceSelectionPanel> _pieceSelectionPanel;
    engine::Ref<PlayPanel> _playPanel;
    engine::Ref<::LevelEditor::GameBoard> _board;
    engine::Ref<::MovesPanel> _movesPanel;
    engine::Ref<engine::InputField> _levelInputField;
    engine::Ref<engine::Button> _loadBtn;
    engine::Ref<engine::Button> _saveBtn;
    engine::Ref<engine::Button> _playBtn;
    engine::Ref<::ModePanel> _modePanel;
    ::Tab _tab = ::Tab::Design;

    engine::Ref<engine::Text> _warningTxt;
    engine::Ref<engine::Text> _noticeTxt;
    engine::Ref<ConfirmPanel> _confirmPanel;
    engine::Ref<engine::Button> _undoBtn;
    engine::Ref<engine::Button> _redoBtn;
    engine::Ref<engine::Button> _clearBtn;
    engine::Color _levelTextColor = engine::Color::White();
    engine::Color _invalidLevelTextColor = engine::Color::White();

    EditorDocument _document{0};
    // Puts the document's draft on the board and in the moves list: a touch
    // undone or redone turns with its animation, anything else is set at
    // once.
    void Show();
    void ShowPieces(const Draft& draft);
    // The book's record under `number`, as the document compares it.
    static std::optional<StoredLevel> BookLevel(int number);
    // Asks the question; `then` runs once the designer confirms.
    void Ask(std::string title, std::string message, std::string confirm,
             std::function<void()> then);
    // Runs `then` at once when nothing is unsaved, else once the designer
    // confirms.
    void AskIfUnsaved(std::string title, std::string message, std::string confirm,
                      std::function<void()> then);
    // Saves, asking first when the level would leave a player stuck, then
    // when that replaces a stored level that is not the one on the board.
    void SaveAskingToReplace(int n);
    void SaveNow(int level);
    void LoadNow(int level);
    void ClearNow();
    void ShowBookDamage();
    std::string CurrentWarning() const;

    std::string _warning;
    std::string _notice;
    Draft _noticeFor; // the draft the notice speaks of
    // The save under way, and the notices it gives once kept or not.
    std::optional<BookSave> _save;
    std::string _savedNotice;
    std::string _unwrittenNotice;
    bool _unwritten = false; // the last save did not reach the book file
    std::string _why;        // why, in plain words
    // Trying a failed save again: after FIRST_RETRY_FRAMES, then twice as
    // long each time, at most MAX_RETRY_FRAMES.
    static constexpr int FIRST_RETRY_FRAMES = 120;
    static constexpr int MAX_RETRY_FRAMES = 3600;
    bool _retry = false;
    int _retryAfter = FIRST_RETRY_FRAMES;
    int _framesToRetry = 0;
    bool _unstored = false; // the browser did not keep the last save
    void HearStorage();
    // Writes the book and asks for it to be stored; `saved` is the notice
    // once it is.
    void StoreBook(std::string saved, std::string unwritten);
};

} // namespace LevelEditor
