#include "editor/ui_manager.h"

#include "support/decimal.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "board/board_tile.h"
#include "board/piece.h"
#include "editor/confirm_panel.h"
#include "editor/game_board.h"
#include "editor/level_check.h"
#include "editor/mode_panel.h"
#include "editor/moves_panel.h"
#include "editor/piece_selection_panel.h"
#include "editor/play_panel.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/storage/assets.h"
#include "engine/storage/lasting_storage.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "levels/game_manager.h"
#include "levels/level.h"
#include "levels/level_geometry.h"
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
        if (ResourceManager::HasLevel(reopen)) LoadNow(reopen);
    }
    ShowBookDamage();
}

void UIManager::ShowBookDamage() {
    // The book is read now, not at the first look into it, so a damaged one
    // is named the moment the editor opens.
    ResourceManager::LevelsScriptable();
    const std::string name(::Levels::DEFAULT_NAME);
    if (!engine::Assets::IsDamaged(name) || !_confirmPanel) return;
    _confirmPanel->Ask({"The level book cannot be read",
                        engine::Assets::DamageReason(name) +
                            "\n\nThe file is left as it is. Levels saved now last only until "
                            "the editor closes.",
                        "OK", ""});
}

void UIManager::OnDestroy() {
    if (_board) _board->BoardTileClicked.Unsubscribe(this, &UIManager::BoardOnBoardTileClicked);
    if (_modePanel) _modePanel->TabChanged.Unsubscribe(this, &UIManager::ModePanelOnTabChanged);
}

void UIManager::Update() {
    HearStorage();
    const std::optional<int> level = TypedLevel();
    const ::Levels& book = ResourceManager::LevelsScriptable();
    if (_loadBtn) {
        bool found = false;
        for (const ::Level& stored : book.StoredLevels())
            if (level && stored.LevelNo() == *level) {
                found = true;
                break;
            }
        _loadBtn->SetInteractable(found);
    }
    const Design now = Current();
    // Save is there for whatever the book does not hold yet: a design
    // change, a changed moves list, touches in the play tab (they set where
    // the level starts) and a board to be stored under a number the book
    // does not hold yet.
    const bool unsaved = Dirty() || now != _kept;
    const bool newNumber = level && !book.HasLevel(*level) && !now.pieces.empty();
    if (_saveBtn) _saveBtn->SetInteractable(level && (unsaved || newNumber));
    // A play test opens the level as the book holds it, so only a level the
    // book holds can be played.
    if (_playBtn) _playBtn->SetInteractable(!Dirty() && level && book.HasLevel(*level));

    if (_undoDesignBtn) _undoDesignBtn->SetInteractable(CanUndoDesign());
    if (_clearBtn) _clearBtn->SetInteractable(!now.pieces.empty() || !now.moves.empty());
    if (_levelInputField)
        if (engine::Text* label = _levelInputField->textComponent())
            label->SetColor(level || _levelInputField->text().empty() ? _levelTextColor
                                                                      : _invalidLevelTextColor);

    if (!_notice.empty() && now != _noticeFor) SetNotice({});
    _warning = CurrentWarning(now);
    if (engine::Text* label = _warningTxt.Get()) label->SetText(_warning);
}

std::string UIManager::CurrentWarning(const Design& now) const {
    const std::string name(::Levels::DEFAULT_NAME);
    if (engine::Assets::IsDamaged(name))
        return fmt::format("{} could not be read: saves last until the editor closes",
                           engine::Assets::PathOf(name).filename().string());
    if (_unwritten) return "The book file was not written: saves last until the editor closes";
    if (_unstored) return "The browser did not keep the book: saves last until the page closes";
    if (_levelInputField && !_levelInputField->text().empty() && !TypedLevel())
        return fmt::format("Not a level number: type a whole number from 1 to {}", MAX_LEVEL);
    // The check solves the level: worked out again only when the board or
    // the moves change.
    if (!_checked || _checked->first != now)
        _checked.emplace(now, LevelWarning(now.pieces, now.moves, _board->Cycles()));
    return _checked->second;
}

int UIManager::Level() const {
    return _levelInputField ? ParseDecimalOrZero(_levelInputField->text()) : 0;
}

std::optional<int> UIManager::TypedLevel() const {
    if (!_levelInputField) return std::nullopt;
    const std::string& text = _levelInputField->text();
    if (text.empty() || text.front() == '0') return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    const int level = ParseDecimalOrZero(text);
    if (level < 1 || level > MAX_LEVEL) return std::nullopt;
    return level;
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

bool UIManager::Unsaved() const {
    return Dirty() || Current() != _kept;
}

UIManager::Design UIManager::Current() const {
    return {_board->PieceDatas(), _movesPanel->Moves(), _designCycles};
}

void UIManager::Keep(int level) {
    _kept = Current();
    _keptLevel = level;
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
    _designHistory.push_back(_board->PieceDatas());
    if (_designHistory.size() > DESIGN_UNDO_DEPTH) _designHistory.erase(_designHistory.begin());
    if (piece) {
        _board->RemovePiece(*piece);
        engine::Destroy(piece->sceneObject());
    }
    if (!hadPiece || old != side) _board->AddPiece(PieceData{tile.Coordinate(), side});
    _dirty = true;
}

void UIManager::OnClickUndoDesign() {
    if (_designHistory.empty()) return;
    const std::vector<PieceData> before = std::move(_designHistory.back());
    _designHistory.pop_back();
    // Every piece goes at once, without a hide, as a design click takes one.
    for (BoardTile* tile : _board->BoardTiles())
        if (Piece* piece = tile->Piece()) {
            _board->RemovePiece(*piece);
            engine::Destroy(piece->sceneObject());
        }
    _board->Setup(before);
    _dirty = true;
}

namespace {

// "12 pieces, 3 moves", "1 piece, no moves".
std::string Counts(std::size_t pieces, std::size_t moves) {
    auto count = [](std::size_t n, const char* one) {
        return n == 0 ? fmt::format("no {}s", one)
                      : fmt::format("{} {}{}", n, one, n == 1 ? "" : "s");
    };
    return count(pieces, "piece") + ", " + count(moves, "move");
}

std::size_t Size(const auto& list) {
    return list ? list->size() : 0;
}

// Pieces compared as a set: the book keeps them in any order, the board in
// tile order.
std::vector<PieceData> ByTile(std::vector<PieceData> pieces) {
    std::stable_sort(pieces.begin(), pieces.end(), [](const PieceData& a, const PieceData& b) {
        return Board::GetTileIndex(a.coordinate) < Board::GetTileIndex(b.coordinate);
    });
    return pieces;
}

} // namespace

bool UIManager::Holds(const ::Level& stored, const Design& design) {
    return stored.PieceDatas() && stored.Moves() && ByTile(*stored.PieceDatas()) == design.pieces &&
           *stored.Moves() == design.moves && stored.Cycles() == design.cycles;
}

void UIManager::Ask(std::string title, std::string message, std::string confirm,
                    void (UIManager::*then)(int), int level) {
    if (!_confirmPanel) {
        // A workspace without a question panel cannot ask, so it does not
        // throw work away: it says so and stops.
        SetNotice(title + " Not done: there is no way to ask");
        return;
    }
    _confirmPanel->Ask({std::move(title), std::move(message), std::move(confirm)},
                       [this, then, level] { (this->*then)(level); });
}

void UIManager::AskIfUnsaved(std::string title, std::string message, std::string confirm,
                             void (UIManager::*then)(int), int level) {
    if (Unsaved())
        Ask(std::move(title), std::move(message), std::move(confirm), then, level);
    else
        (this->*then)(level);
}

void UIManager::OnClickSave() {
    const std::optional<int> n = TypedLevel();
    if (!n) return;
    // A level without pieces can never be solved: a player who reaches it
    // in the game has no way on. It may still be stored, once asked.
    if (_board->PieceDatas().empty()) {
        Ask(fmt::format("Save level {} with no pieces?", *n),
            "A level without pieces has nothing to solve: a player who reaches it can't go on "
            "to the levels after it.",
            "Save", &UIManager::SaveAskingToReplace, *n);
        return;
    }
    SaveAskingToReplace(*n);
}

void UIManager::SaveAskingToReplace(int n) {
    const ::Levels& book = ResourceManager::LevelsScriptable();
    const ::Level stored = book.Item(n);
    const bool exists = stored.LevelNo() == n;
    // Saving over the level that is on the board is what saving is for; over
    // any other stored level it would lose that level, so it asks.
    const bool onBoard = _keptLevel == n && Holds(stored, _kept);
    if (exists && !onBoard && !Holds(stored, Current())) {
        Ask(fmt::format("Replace level {}?", n),
            fmt::format("The book's level {} ({}) is not the level on the board. Saving puts the "
                        "board ({}) in its place, and the book's level {} is lost.",
                        n, Counts(Size(stored.PieceDatas()), Size(stored.Moves())),
                        Counts(_board->PieceDatas().size(), _movesPanel->Moves().size()), n),
            "Replace", &UIManager::SaveNow, n);
        return;
    }
    SaveNow(n);
}

void UIManager::SaveNow(int n) {
    ::Levels& book = ResourceManager::LevelsScriptable();
    ::Level record;
    record.SetLevelNo(n);
    record.SetMoves(_movesPanel->Moves());
    record.SetPieceDatas(_board->PieceDatas());
    record.SetCycles(_designCycles);
    book.AddOrUpdateLevel(record);
    SetDirty(false);
    Keep(n);

    // The book goes back to its file at once, crash-safe: a saved level is
    // there after a restart. The engine refuses to overwrite a book it could
    // not read, and logs why.
    const std::string counts = Counts(record.PieceDatas()->size(), record.Moves()->size());
    StoreBook(fmt::format("Saved level {}: {}", n, counts),
              fmt::format("Kept (not written) level {}: {}", n, counts));
}

void UIManager::StoreBook(std::string saved, std::string unwritten) {
    // The book is written on the writer thread, so the editor's frame never
    // waits for the disk; the notice tells the outcome once it is known.
    _saveTicket = engine::Assets::SaveLater<::Levels>(std::string(::Levels::DEFAULT_NAME));
    if (_saveTicket == 0) {
        _unwritten = true;
        SetNotice(std::move(unwritten));
        return;
    }
    _storedNotice = std::move(saved);
    _unwrittenNotice = std::move(unwritten);
    SetNotice("Storing the level book...");
    HearStorage();
}

void UIManager::OnClickExport() {
    const ::Levels& book = ResourceManager::LevelsScriptable();
    engine::Device::OfferFile(std::string(::Levels::DEFAULT_NAME) + ".json", book.ToJsonText());
    const std::size_t count = book.StoredLevels().size();
    SetNotice(fmt::format("Exported the book: {} level{}", count, count == 1 ? "" : "s"));
}

void UIManager::OnClickImport() {
    // The workspace may be gone by the time the player has picked.
    engine::Device::PickFile([](const std::string& name, const std::string& bytes) {
        if (UIManager* ui = Instance()) ui->ImportBook(name, bytes);
    });
}

void UIManager::ImportBook(const std::string& fileName, const std::string& text) {
    ::Levels imported;
    try {
        imported = ::Levels::FromJsonText(text, fileName);
    } catch (const std::exception& error) {
        engine::Log::Error(fmt::format("Editor: not importing {}: {}", fileName, error.what()));
        SetNotice(fmt::format("Not imported: {} is not a level book", fileName));
        if (_confirmPanel)
            _confirmPanel->Ask({"Not a level book",
                                fmt::format("{} cannot be read as a level book:\n{}\n\nThe "
                                            "book is left as it was.",
                                            fileName, error.what()),
                                "OK", ""});
        return;
    }
    const std::size_t count = imported.StoredLevels().size();
    const std::string levels = fmt::format("{} level{}", count, count == 1 ? "" : "s");
    // Record by record, so the save writes each change onto the book file.
    ::Levels& book = ResourceManager::LevelsScriptable();
    std::vector<int> before;
    for (const ::Level& level : book.StoredLevels())
        before.push_back(level.LevelNo());
    for (int number : before)
        book.RemoveLevel(number);
    for (const ::Level& level : imported.StoredLevels())
        book.AddOrUpdateLevel(level);
    StoreBook(fmt::format("Imported {}: {}", fileName, levels),
              fmt::format("Imported {} (not written): {}", fileName, levels));
}

void UIManager::HearStorage() {
    if (_saveTicket != 0) {
        const engine::Assets::SaveState written = engine::Assets::SaveResult(_saveTicket);
        if (written == engine::Assets::SaveState::Pending) return;
        _saveTicket = 0;
        _unwritten = written == engine::Assets::SaveState::Failed;
        if (_unwritten) {
            SetNotice(_unwrittenNotice);
            return;
        }
        // Written is not yet kept where the phone build stores: the notice
        // waits for the storage to say so.
        _storeTicket = engine::LastingStorage::Request();
    }
    if (_storeTicket == 0) return;
    const engine::LastingStorage::Outcome outcome = engine::LastingStorage::Result(_storeTicket);
    if (outcome.state == engine::LastingStorage::State::Pending) return;
    _storeTicket = 0;
    _unstored = outcome.state == engine::LastingStorage::State::Failed;
    if (_unstored)
        SetNotice(
            fmt::format("Not stored: {}. The level lasts until the page closes", outcome.why));
    else
        SetNotice(_storedNotice);
}

void UIManager::OnLoadLevel() {
    const std::optional<int> n = TypedLevel();
    if (!n) return;
    AskIfUnsaved(fmt::format("Load level {}?", *n),
                 fmt::format("The board and the moves have changes that are not saved. Loading "
                             "puts level {} in their place, and the changes are lost.",
                             *n),
                 "Load", &UIManager::LoadNow, *n);
}

void UIManager::LoadNow(int n) {
    Clear();
    std::size_t outside = 0, shared = 0;
    for (const auto& level : ResourceManager::Levels()) {
        if (level->LevelNo() != n) continue;
        // The level keeps its board when saved again. The workspace draws
        // the five-ring board: pieces of a six-ring level's outer ring are
        // left out and said, as any piece off the board is.
        _designCycles = level->Cycles();
        if (level->PieceDatas())
            for (const PieceData& piece : *level->PieceDatas()) {
                // A record the editor did not write may put a piece off this
                // board or two on one tile: the first is left out, the second
                // replaces the earlier one, and both are said.
                if (!LevelGeometry::IsOnBoard(piece.coordinate, _board->Cycles())) {
                    ++outside;
                    continue;
                }
                if ((*_board.Get())[piece.coordinate].Piece()) ++shared;
                _board->AddPiece(piece);
            }
        _movesPanel->SetMoves(level->Moves() ? *level->Moves() : std::vector<engine::Vector2Int>{});
        break;
    }
    Keep(n);
    const Design now = Current();
    std::string notice =
        fmt::format("Loaded level {}: {}", n, Counts(now.pieces.size(), now.moves.size()));
    if (outside || shared) notice += fmt::format("; {} off board, {} doubled", outside, shared);
    SetNotice(std::move(notice));
}

void UIManager::OnClickPlay() {
    const std::optional<int> n = TypedLevel();
    if (!n || !ResourceManager::LevelsScriptable().HasLevel(*n)) return;
    AskIfUnsaved(fmt::format("Play level {} as saved?", *n),
                 fmt::format("The board has changes that are not saved. The play test opens "
                             "level {} as the book holds it, and the changes are lost.",
                             *n),
                 "Play", &UIManager::PlayNow, *n);
}

void UIManager::PlayNow(int n) {
    MyGame::GameManager::LoadGame({::GameType::Editor, n}, true, 1.f);
}

void UIManager::Clear() {
    _designHistory.clear();
    SetDirty(false);
    _board->ResetBoard();
    _movesPanel->Clear();
    _designCycles = ILevel::DEFAULT_CYCLES;
    Keep(0);
}

void UIManager::OnClickClearBoard() {
    AskIfUnsaved("Clear the board?",
                 "The board and the moves have changes that are not saved. Clearing empties "
                 "both, and the changes are lost.",
                 "Clear", &UIManager::ClearNow, 0);
}

void UIManager::ClearNow(int) {
    Clear();
    SetNotice("Cleared: the board is ready for a new level");
}

void UIManager::SetNotice(std::string notice) {
    _notice = std::move(notice);
    _noticeFor = Current();
    if (engine::Text* label = _noticeTxt.Get()) label->SetText(_notice);
}

void UIManager::Dump(nlohmann::json& entry) const {
    entry["tab"] = ToString(_tab);
    entry["workspace"] = {{"level", Level()},
                          {"dirty", Dirty()},
                          {"unsaved", Unsaved()},
                          {"warning", _warning},
                          {"notice", _notice}};
}

} // namespace LevelEditor
