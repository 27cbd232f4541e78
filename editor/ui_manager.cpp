#include "editor/ui_manager.h"

#include "support/decimal.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "board/board_tile.h"
#include "board/piece.h"
#include "editor/game_board.h"
#include "editor/level_check.h"
#include "editor/mode_panel.h"
#include "editor/moves_panel.h"
#include "editor/piece_selection_panel.h"
#include "editor/play_panel.h"
#include "engine/core/runtime.h"
#include "engine/storage/assets.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "levels/game_manager.h"
#include "levels/level.h"
#include "levels/levels.h"
#include "levels/resource_manager.h"

namespace LevelEditor {

namespace {
engine::Ref<UIManager> g_instance;
int g_levelToReopen = 0;
engine::ResetHook reset([] {
    g_instance.Reset();
    g_levelToReopen = 0;
});

} // namespace

UIManager* UIManager::Instance() {
    return g_instance.Get();
}

void UIManager::ReopenLevel(int level) {
    g_levelToReopen = level;
}

int UIManager::LevelToReopen() {
    return g_levelToReopen;
}

void UIManager::Awake() {
    g_instance = this;
}

void UIManager::Start() {
    _board->BoardTileClicked.Subscribe(this, &UIManager::BoardOnBoardTileClicked);
    // The strip selected its first button at its creation, before anyone
    // listened, so the opening tab is applied here.
    SetTab(_modePanel->SelectedTab());
    _modePanel->TabChanged.Subscribe(this, &UIManager::ModePanelOnTabChanged);

    // Back from a play test: the level that was tested is on the board again.
    if (const int reopen = g_levelToReopen; reopen > 0) {
        g_levelToReopen = 0;
        SetLevel(reopen);
        if (ResourceManager::HasLevel(reopen)) OnLoadLevel();
    }
}

void UIManager::OnDestroy() {
    if (_board) _board->BoardTileClicked.Unsubscribe(this, &UIManager::BoardOnBoardTileClicked);
    if (_modePanel) _modePanel->TabChanged.Unsubscribe(this, &UIManager::ModePanelOnTabChanged);
}

void UIManager::Update() {
    const int level = Level();
    if (_loadBtn) {
        bool found = false;
        for (const ::Level& stored : ResourceManager::LevelsScriptable().StoredLevels())
            if (stored.LevelNo() == level) {
                found = true;
                break;
            }
        _loadBtn->SetInteractable(found);
    }
    if (_saveBtn) _saveBtn->SetInteractable(level > 0 && Dirty());
    if (_playBtn) _playBtn->SetInteractable(!Dirty() && level > 0);
}

int UIManager::Level() const {
    return _levelInputField ? ParseDecimalOrZero(_levelInputField->text()) : 0;
}

void UIManager::SetLevel(int level) {
    if (_levelInputField) _levelInputField->SetText(std::to_string(level));
}

bool UIManager::Dirty() const {
    return _dirty || (_movesPanel && _movesPanel->Dirty());
}

void UIManager::SetDirty(bool dirty) {
    _dirty = dirty;
    if (!dirty && _movesPanel) _movesPanel->SetDirty(false);
}

void UIManager::SetTab(::Tab tab) {
    _tab = tab;
    if (_pieceSelectionPanel) _pieceSelectionPanel->sceneObject().SetActive(tab == ::Tab::Design);
    if (_movesPanel) _movesPanel->sceneObject().SetActive(tab == ::Tab::Hint);
    if (_playPanel) _playPanel->sceneObject().SetActive(tab == ::Tab::Play);
    _board->Playing = tab == ::Tab::Play;
}

void UIManager::ModePanelOnTabChanged(::Tab tab) {
    SetTab(tab);
}

void UIManager::BoardOnBoardTileClicked(BoardTile& tile) {
    if (_tab != ::Tab::Design) return;
    Piece* piece = tile.Piece();
    const bool hadPiece = piece != nullptr;
    const bool old = hadPiece && piece->Flip();
    const bool side = _pieceSelectionPanel->SelectedPiece()->Flip();
    if (piece) {
        _board->RemovePiece(*piece);
        engine::Destroy(piece->sceneObject());
    }
    if (!hadPiece || old != side) _board->AddPiece(PieceData{tile.Coordinate(), side});
    _dirty = true;
}

void UIManager::OnClickSave() {
    const int n = Level();
    if (n <= 0) return;
    ::Levels& book = ResourceManager::LevelsScriptable();
    ::Level record;
    record.SetLevelNo(n);
    record.SetMoves(_movesPanel->Moves());
    record.SetPieceDatas(_board->PieceDatas());
    book.AddOrUpdateLevel(record);
    SetDirty(false);

    // The book goes back to its file at once, crash-safe: a saved level is
    // there after a restart. The engine refuses to overwrite a book it could
    // not read, and logs why.
    const bool written = engine::Assets::Save<::Levels>(std::string(::Levels::DEFAULT_NAME));
    std::string warning = LevelWarning(record, _board->Cycles());
    if (!written) {
        const std::string unwritten =
            "The level book could not be written: the level is kept until the editor closes";
        warning = warning.empty() ? unwritten : unwritten + "\n" + warning;
    }
    SetWarning(std::move(warning));
}

void UIManager::OnLoadLevel() {
    const int n = Level();
    if (n <= 0) return;
    Clear();
    for (const auto& level : ResourceManager::Levels()) {
        if (level->LevelNo() != n) continue;
        if (level->PieceDatas()) _board->Setup(*level->PieceDatas());
        if (level->Moves())
            _movesPanel->SetMoves(*level->Moves());
        else
            _movesPanel->SetMoves({});
        break;
    }
    SetWarning({});
}

void UIManager::OnClickPlay() {
    MyGame::GameManager::LoadGame({::GameType::Editor, Level()}, true, 1.f);
}

void UIManager::Clear() {
    SetDirty(false);
    _board->ResetBoard();
    _movesPanel->Clear();
}

void UIManager::SetWarning(std::string warning) {
    _warning = std::move(warning);
    if (engine::Text* label = _warningTxt.Get()) label->SetText(_warning);
}

void UIManager::Dump(nlohmann::json& entry) const {
    entry["tab"] = ToString(_tab);
    entry["workspace"] = {{"level", Level()}, {"dirty", Dirty()}, {"warning", _warning}};
}

} // namespace LevelEditor
