// editor/scene_fields.h: the one way the editor scene, its templates and the
// tests set the editor's scene fields (templates, panel references, buttons,
// colours), which stay private to everyone else.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "editor/confirm_panel.h"
#include "editor/game_board.h"
#include "editor/mode_panel.h"
#include "editor/move_tile_ui.h"
#include "editor/moves_panel.h"
#include "editor/moves_scroll.h"
#include "editor/piece_selection_panel.h"
#include "editor/piece_tile_ui.h"
#include "editor/play_panel.h"
#include "editor/play_test_return.h"
#include "editor/tab_button.h"
#include "editor/ui_manager.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

// Lets scene-building code fill private fields of the editor's components, through one
// specialisation of engine::SceneFields per component, which that component admits as a friend.
// The functions are static, keep no state of their own and only assign: they raise no event,
// redraw nothing and check nothing. The components read the fields later, in their own Awake,
// Start and Update, so the wiring has to be in place before those run. A field added to a
// component for the scene to set needs its assignment here too.
template <>
struct engine::SceneFields<LevelEditor::GameBoard> {
    static void SetPieceTemplate(LevelEditor::GameBoard& board,
                                 engine::Template<Piece> pieceTemplate) {
        board.pieceTemplate = std::move(pieceTemplate);
    }
};

template <>
struct engine::SceneFields<MoveTileUI> {
    static void Wire(MoveTileUI& tile, engine::Text* indexTxt, engine::Text* coordinateTxt,
                     engine::SceneObject* selectedEffect) {
        tile._indexTxt = indexTxt;
        tile._coordinateTxt = coordinateTxt;
        tile._selectedEffect = selectedEffect;
    }
    // The coordinate a new entry carries.
    static void SetCoordinate(MoveTileUI& tile, engine::Vector2Int coordinate) {
        // Only the field changes here; the entry's coordinate label is not rewritten by this call.
        tile._coordinate = coordinate;
    }
};

template <>
struct engine::SceneFields<MovesPanel> {
    static void Wire(MovesPanel& panel, engine::Template<MoveTileUI> moveTileTemplate,
                     engine::LayoutGroup* content, ::Board* board) {
        panel._moveTileTemplate = std::move(moveTileTemplate);
        panel._content = content;
        panel._board = board;
    }
};

template <>
struct engine::SceneFields<MovesScroll> {
    // Without a grid the scroll does nothing and counts 0 rows; without a thumb it still scrolls,
    // just with no bar. The thumb's parent serves as its track, so it needs a RectTransform for
    // the thumb to be sized and placed.
    static void Wire(MovesScroll& scroll, MovesPanel* panel, engine::GridLayoutGroup* grid,
                     engine::RectTransform* thumb) {
        scroll._panel = panel;
        scroll._grid = grid;
        scroll._thumb = thumb;
    }
};

template <>
struct engine::SceneFields<TabButton> {
    static void Set(TabButton& button, ::Tab tab, engine::Color normal, engine::Color selected) {
        button._tab = tab;
        // The order is fixed by TabButton::SetSelected, which takes entry 0 for normal and entry 1
        // for selected. Storing the colours does not recolour the image.
        button._normalAndSelectedColor = {normal, selected};
    }
};

template <>
struct engine::SceneFields<ModePanel> {
    static void SetTabButtons(ModePanel& panel, const std::vector<TabButton*>& buttons) {
        // Replaces the whole list, so a second call drops the earlier buttons instead of adding to
        // them.
        panel._tabButtons.assign(buttons.begin(), buttons.end());
    }
};

template <>
struct engine::SceneFields<LevelEditor::PieceTileUI> {
    static void Set(LevelEditor::PieceTileUI& tile, bool flip, engine::Image* img,
                    engine::SceneObject* selectedEffect) {
        // This is the value a design click passes to the document when the entry is the selected
        // one.
        tile._flip = flip;
        tile._img = img;
        tile._selectedEffect = selectedEffect;
    }
};

template <>
struct engine::SceneFields<LevelEditor::PieceSelectionPanel> {
    static void SetPieceTileUis(LevelEditor::PieceSelectionPanel& panel,
                                const std::vector<LevelEditor::PieceTileUI*>& entries) {
        // Order matters, as the panel selects the first entry at its creation. The list must not
        // be empty: a design click reads the selected entry without a null check.
        panel._pieceTileUis.assign(entries.begin(), entries.end());
    }
};

template <>
struct engine::SceneFields<LevelEditor::UIManager> {
    // Named members keep the many pointers of one type from being swapped unnoticed. The board,
    // moves panel, mode panel and piece selection panel are required, because UIManager uses them
    // unchecked; the rest may stay null. Without confirmPanel, for example, loading over unsaved
    // work is refused with a notice.
    struct Wiring {
        LevelEditor::PieceSelectionPanel* pieceSelectionPanel = nullptr;
        LevelEditor::PlayPanel* playPanel = nullptr;
        LevelEditor::GameBoard* board = nullptr;
        ::MovesPanel* movesPanel = nullptr;
        engine::InputField* levelInputField = nullptr;
        engine::Button* loadBtn = nullptr;
        engine::Button* saveBtn = nullptr;
        engine::Button* playBtn = nullptr;
        ::ModePanel* modePanel = nullptr;
        engine::Text* warningTxt = nullptr;
        engine::Text* noticeTxt = nullptr;
        LevelEditor::ConfirmPanel* confirmPanel = nullptr;
        engine::Button* undoBtn = nullptr;
        engine::Button* redoBtn = nullptr;
        engine::Button* clearBtn = nullptr;
        // The level number's colour, and its colour while it is no level number.
        engine::Color levelTextColor = engine::Color::White();
        // Left at its default it equals the normal colour, and a wrong number then shows only in
        // the warning text.
        engine::Color invalidLevelTextColor = engine::Color::White();
    };
    // Every field is overwritten, so a member left out of the wiring clears what an earlier call
    // set.
    static void Wire(LevelEditor::UIManager& ui, const Wiring& w) {
        ui._pieceSelectionPanel = w.pieceSelectionPanel;
        ui._playPanel = w.playPanel;
        ui._board = w.board;
        ui._movesPanel = w.movesPanel;
        ui._levelInputField = w.levelInputField;
        ui._loadBtn = w.loadBtn;
        ui._saveBtn = w.saveBtn;
        ui._playBtn = w.playBtn;
        ui._modePanel = w.modePanel;
        ui._warningTxt = w.warningTxt;
        ui._noticeTxt = w.noticeTxt;
        ui._confirmPanel = w.confirmPanel;
        ui._undoBtn = w.undoBtn;
        ui._redoBtn = w.redoBtn;
        ui._clearBtn = w.clearBtn;
        ui._levelTextColor = w.levelTextColor;
        ui._invalidLevelTextColor = w.invalidLevelTextColor;
    }
};

template <>
struct engine::SceneFields<LevelEditor::ConfirmPanel> {
    // Four texts of one type stand in a row, so a swapped pair still compiles; keep the order
    // title, message, confirm, cancel.
    static void Wire(LevelEditor::ConfirmPanel& panel, engine::Text* titleTxt,
                     engine::Text* messageTxt, engine::Text* confirmTxt, engine::Text* cancelTxt,
                     engine::SceneObject* cancelButton) {
        panel._titleTxt = titleTxt;
        panel._messageTxt = messageTxt;
        panel._confirmTxt = confirmTxt;
        panel._cancelTxt = cancelTxt;
        panel._cancelBtn = cancelButton;
    }
};

template <>
struct engine::SceneFields<LevelEditor::PlayPanel> {
    static void SetTouchesText(LevelEditor::PlayPanel& panel, engine::Text* touchesTxt) {
        panel._touchesTxt = touchesTxt;
    }
};

template <>
struct engine::SceneFields<LevelEditor::PlayTestReturn> {
    static void SetBackButton(LevelEditor::PlayTestReturn& component, engine::SceneObject* button) {
        // Awake alone decides whether the button shows, so one set later keeps the state it had.
        // With null, Escape still leads back.
        component._backButton = button;
    }
};
