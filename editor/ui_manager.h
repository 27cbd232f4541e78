// editor/ui_manager.h: LevelEditor::UIManager, the workspace: the root of the
// editor scene's user interface. It ties together the editor board, the moves
// list, the design palette, the play panel with its undo button, the tab
// strip (Design, Hint, Play) and the level number field with its load, save
// and play buttons. Saving stores the level in the level book and writes the
// book back to its file; play opens the play scene on the level as an editor
// play test. A warning line tells the designer when a saved level starts
// solved or its moves do not solve it.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "editor/tab.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class BoardTile;
class MovesPanel;
class ModePanel;

namespace engine {
class Button;
class InputField;
class Text;
} // namespace engine

namespace LevelEditor {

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

    // A design change, an added or a deleted move since the last save, load
    // or clear.
    bool Dirty() const;
    // Writing false also clears the moves list's flag.
    void SetDirty(bool dirty);

    ::Tab Tab() const { return _tab; }
    // Shows the tab's panel and hides the others; the board touches only in
    // the play tab.
    void SetTab(::Tab tab);

    // Bound to the save button: the board's pieces and the moves list as
    // level `Level`, replacing a record with that number, then the book is
    // written back to its file.
    void OnClickSave();
    // Bound to the load button: the stored pieces on the board and the stored
    // moves in the list.
    void OnLoadLevel();
    // Bound to the play button: the play scene on level `Level`, as a play test.
    void OnClickPlay();
    // Empties the board and the moves list.
    void Clear();

    void ModePanelOnTabChanged(::Tab tab);
    // The design click: place, remove or replace a piece of the palette's side.
    void BoardOnBoardTileClicked(BoardTile& tile);

    // The warning line ("" when there is nothing to say).
    const std::string& Warning() const { return _warning; }
    void SetWarning(std::string warning);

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
    std::string _warning;
};

} // namespace LevelEditor
