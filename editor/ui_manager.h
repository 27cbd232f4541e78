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

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/piece_data.h"
#include "editor/tab.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "levels/i_level.h"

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

    // A design change, an added or a deleted move since the last save, load
    // or clear.
    bool Dirty() const;
    // Writing false also clears the moves list's flag.
    void SetDirty(bool dirty);

    ::Tab Tab() const { return _tab; }
    // Shows the tab's panel and hides the others; the board touches only in
    // the play tab.
    void SetTab(::Tab tab);

    // Whether the board or the moves differ from what was last saved, loaded
    // or cleared (touches in the play tab count too: they change the sides).
    bool Unsaved() const;

    // Bound to the save button: the board's pieces and the moves list as
    // level `Level`, replacing a record with that number, then the book is
    // written back to its file. Replacing a stored level that is not the one
    // on the board asks first.
    void OnClickSave();
    // Bound to the load button: the stored pieces on the board and the stored
    // moves in the list; over unsaved work it asks first.
    void OnLoadLevel();
    // Bound to the play button: the play scene on level `Level`, as a play
    // test of the level as the book holds it; over unsaved touches it asks
    // first.
    void OnClickPlay();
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

    // Bound to the design tab's undo button: the pieces as they were before
    // the last design click (up to DESIGN_UNDO_DEPTH clicks back); nothing
    // when there is none. Loading or clearing starts the history afresh.
    void OnClickUndoDesign();
    bool CanUndoDesign() const { return !_designHistory.empty(); }
    static constexpr std::size_t DESIGN_UNDO_DEPTH = 100;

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
    bool _dirty = false;
    ::Tab _tab = ::Tab::Design;

    engine::Ref<engine::Text> _warningTxt;
    engine::Ref<engine::Text> _noticeTxt;
    engine::Ref<ConfirmPanel> _confirmPanel;
    engine::Ref<engine::Button> _undoDesignBtn;
    engine::Ref<engine::Button> _clearBtn;
    engine::Color _levelTextColor = engine::Color::White();
    engine::Color _invalidLevelTextColor = engine::Color::White();

    // What the board and the moves list hold.
    struct Design {
        std::vector<PieceData> pieces;
        std::vector<engine::Vector2Int> moves;
        int cycles = ILevel::DEFAULT_CYCLES; // the board's rings
        friend bool operator==(const Design&, const Design&) = default;
    };
    Design Current() const;
    // The rings of the board the design is saved for: the loaded level's.
    int _designCycles = ILevel::DEFAULT_CYCLES;
    // Whether a stored record holds exactly that design.
    static bool Holds(const ::Level& stored, const Design& design);
    // Makes `Current` the state that counts as saved; `level` is the number
    // it is saved under (0 for none).
    void Keep(int level);
    void ClearNow(int);
    void Ask(std::string title, std::string message, std::string confirm,
             void (UIManager::*then)(int), int level);
    // Runs `then` at once when nothing is unsaved, else once the designer
    // confirms.
    void AskIfUnsaved(std::string title, std::string message, std::string confirm,
                      void (UIManager::*then)(int), int level);
    // Saves, asking first when that replaces a stored level that is not the
    // one on the board.
    void SaveAskingToReplace(int n);
    void SaveNow(int level);
    void LoadNow(int level);
    void PlayNow(int level);
    void OpenCodeNow(int);
    std::string _codeToOpen;
    void ShowBookDamage();
    std::string CurrentWarning(const Design& now) const;

    std::string _warning;
    // The level check's warning and the design it was worked out for.
    mutable std::optional<std::pair<Design, std::string>> _checked;
    std::string _notice;
    Design _noticeFor;       // the state the notice speaks of
    Design _kept;            // as last saved, loaded or cleared
    int _keptLevel = 0;      // the number `_kept` was saved or loaded as
    bool _unwritten = false; // the last save did not reach the book file
    // The last save while the writer has it (0 when none), then its request
    // to lasting storage while that is unanswered; the notices it gives once
    // stored or once the write failed, and whether storage refused it.
    int _saveTicket = 0;
    int _storeTicket = 0;
    std::string _storedNotice;
    std::string _unwrittenNotice;
    bool _unstored = false;
    void HearStorage();
    // Writes the book and asks for it to be stored; `saved` is the notice
    // once it is.
    void StoreBook(std::string saved, std::string unwritten);
    // The pieces before each design click, oldest first.
    std::vector<std::vector<PieceData>> _designHistory;
};

} // namespace LevelEditor
