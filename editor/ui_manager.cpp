#include "editor/ui_manager.h"

#include "support/decimal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "levels/game_manager.h"
#include "levels/level.h"
#include "levels/level_geometry.h"
#include "levels/level_manager.h"
#include "levels/level_solver.h"
#include "levels/levels.h"
#include "levels/resource_manager.h"

namespace LevelEditor {

namespace {
engine::Ref<UIManager> g_instance;

// Where the book is written, for the save's notice, when it is not the
// shipped book's own file: an installed game's book cannot be written, so
// the designer's copy goes to the data folder, and the designer is told
// where (the home folder written as ~). The phone page's book always lives
// with the player's data and says nothing.
std::string SavedElsewhere() {
    if (engine::Device::Platform() == engine::DevicePlatform::Web) return "";
    const std::filesystem::path path =
        engine::Assets::SavePathOf(std::string(::Levels::DEFAULT_NAME));
    if (path.parent_path() == engine::Assets::Folder()) return "";
    std::string shown = path.string();
    const char* home = std::getenv("HOME");
    if (home && *home && shown.starts_with(std::string(home) + "/"))
        shown = "~" + shown.substr(std::strlen(home));
    return " in " + shown;
}

int g_levelToReopen = 0;
// The work on the editor's board while a play test has the screen: the
// document with its history, the open tab and the typed number.
struct KeptWork {
    EditorDocument document;
    ::Tab tab;
    std::string number;
};
std::optional<KeptWork> g_keptWork;
engine::ResetHook reset([] {
    g_instance.Reset();
    g_levelToReopen = 0;
    g_keptWork.reset();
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
    _document = EditorDocument(_board->Cycles());
    _board->BoardTileClicked.Subscribe(this, &UIManager::BoardOnBoardTileClicked);
    _movesPanel->MovesEdited.Subscribe(this, &UIManager::MovesPanelOnMovesEdited);
    // The strip selected its first button at its creation, before anyone
    // listened, so the opening tab is applied here.
    SetTab(_modePanel->SelectedTab());
    _modePanel->TabChanged.Subscribe(this, &UIManager::ModePanelOnTabChanged);

    // Back from a play test: the draft, its history, its number and its tab
    // are as they were left.
    if (std::optional<KeptWork> kept = std::exchange(g_keptWork, std::nullopt)) {
        g_levelToReopen = 0;
        _document = std::move(kept->document);
        if (_levelInputField) _levelInputField->SetText(kept->number);
        _modePanel->SelectTab(kept->tab);
        Show();
    } else if (const int reopen = g_levelToReopen; reopen > 0) {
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
    if (_movesPanel)
        _movesPanel->MovesEdited.Unsubscribe(this, &UIManager::MovesPanelOnMovesEdited);
    if (_modePanel) _modePanel->TabChanged.Unsubscribe(this, &UIManager::ModePanelOnTabChanged);
}

std::optional<StoredLevel> UIManager::BookLevel(int number) {
    const ::Level stored = ResourceManager::LevelsScriptable().Item(number);
    if (stored.LevelNo() != number) return std::nullopt;
    return StoredLevel{
        number, stored.PieceDatas() ? *stored.PieceDatas() : std::vector<PieceData>{},
        stored.Moves() ? *stored.Moves() : std::vector<engine::Vector2Int>{}, stored.Cycles()};
}

void UIManager::Update() {
    HearStorage();
    const std::optional<int> level = TypedLevel();
    const ::Levels& book = ResourceManager::LevelsScriptable();
    const bool held = level && book.HasLevel(*level);
    if (_loadBtn) _loadBtn->SetInteractable(held);
    if (_saveBtn)
        _saveBtn->SetInteractable(
            _unwritten || _document.CanSave(level, level ? BookLevel(*level) : std::nullopt));
    if (_playBtn) _playBtn->SetInteractable(CanPlay());
    if (_undoBtn) _undoBtn->SetInteractable(_document.CanUndo());
    if (_redoBtn) _redoBtn->SetInteractable(_document.CanRedo());
    const Draft& now = _document.Now();
    if (_clearBtn) _clearBtn->SetInteractable(!now.pieces.empty() || !now.moves.empty());
    if (_levelInputField)
        if (engine::Text* label = _levelInputField->textComponent())
            label->SetColor(level || _levelInputField->text().empty() ? _levelTextColor
                                                                      : _invalidLevelTextColor);

    if (!_notice.empty() && now != _noticeFor) SetNotice({});
    _warning = CurrentWarning();
    if (engine::Text* label = _warningTxt.Get()) label->SetText(_warning);
}

std::string UIManager::CurrentWarning() const {
    const std::string name(::Levels::DEFAULT_NAME);
    if (engine::Assets::IsDamaged(name))
        return fmt::format("{} could not be read: saves last until the editor closes",
                           engine::Assets::PathOf(name).filename().string());
    if (_unwritten) return fmt::format("Not in the book file yet: {}", _why);
    if (_unstored) return "The browser did not keep the book: saves last until the page closes";
    if (_levelInputField && !_levelInputField->text().empty() && !TypedLevel())
        return fmt::format("Not a level number: type a whole number from 1 to {}", MAX_LEVEL);
    return _document.Warning();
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
    if (_tab == ::Tab::Design) {
        _document.Place(tile.Coordinate(), _pieceSelectionPanel->SelectedPiece()->Flip());
        Show();
    } else if (_tab == ::Tab::Play && _board->Touches().size() > _document.Now().touches.size()) {
        // The board turned the pieces as it was touched; the document
        // records the touch, so the board already shows the new step.
        _document.Touch(tile.Coordinate());
        Show();
    }
}

void UIManager::MovesPanelOnMovesEdited(Edit why) {
    _document.SetMoves(_movesPanel->Moves(), why);
}

void UIManager::OnClickUndo() {
    if (!_document.CanUndo()) return;
    const Edit undone = _document.UndoneEdit();
    _document.Undo();
    Show();
    SetNotice(fmt::format("Undone: {}", ToString(undone)));
}

void UIManager::OnClickRedo() {
    if (!_document.CanRedo()) return;
    const Edit redone = _document.RedoneEdit();
    _document.Redo();
    Show();
    SetNotice(fmt::format("Redone: {}", ToString(redone)));
}

bool UIManager::CanUndoTouch() const {
    return _document.CanUndo() && _document.UndoneEdit() == Edit::Touch;
}

void UIManager::OnClickUndoTouch() {
    if (CanUndoTouch()) OnClickUndo();
}

void UIManager::Show() {
    const Draft& draft = _document.Now();
    ShowPieces(draft);
    if (_movesPanel->Moves() != draft.moves) _movesPanel->SetMoves(draft.moves);
}

void UIManager::ShowPieces(const Draft& draft) {
    const std::vector<engine::Vector2Int>& shown = _board->Touches();
    const std::vector<engine::Vector2Int>& wanted = draft.touches;
    auto startsWith = [](const auto& longer, const auto& shorter) {
        return longer.size() == shorter.size() + 1 &&
               std::equal(shorter.begin(), shorter.end(), longer.begin());
    };
    auto touched = [this](const std::vector<PieceData>& pieces, engine::Vector2Int tile) {
        const bool onPiece = std::any_of(pieces.begin(), pieces.end(), [tile](const PieceData& p) {
            return p.coordinate == tile;
        });
        return onPiece
                   ? std::optional(LevelSolver::Play(pieces, std::vector{tile}, _board->Cycles()))
                   : std::nullopt;
    };
    // A touch taken back or made again turns the pieces as a touch does.
    const std::vector<PieceData> before = _board->PieceDatas();
    if (startsWith(shown, wanted) && touched(draft.pieces, shown.back()) == before) {
        _board->Undo();
        return;
    }
    if (startsWith(wanted, shown) && touched(before, wanted.back()) == draft.pieces) {
        _board->ApplyTouch(wanted.back());
        return;
    }
    if (_board->PieceDatas() == draft.pieces && shown == wanted) return;
    // Anything else is set at once, piece by piece, as a design click sets
    // it: only the tiles that differ change.
    for (BoardTile* tile : _board->BoardTiles()) {
        Piece* piece = tile->Piece();
        auto want = std::find_if(draft.pieces.begin(), draft.pieces.end(), [&](const PieceData& p) {
            return p.coordinate == tile->Coordinate();
        });
        const bool wanted = want != draft.pieces.end();
        if (piece && wanted && piece->Flip() == want->flip) continue;
        if (piece) {
            _board->RemovePiece(*piece);
            engine::Destroy(piece->sceneObject());
        }
        if (wanted) _board->AddPiece(*want);
    }
    _board->RestoreTouches(wanted);
}

void UIManager::Ask(std::string title, std::string message, std::string confirm,
                    std::function<void()> then) {
    if (!_confirmPanel) {
        // A workspace without a question panel cannot ask, so it does not
        // throw work away: it says so and stops.
        SetNotice(title + " Not done: there is no way to ask");
        return;
    }
    _confirmPanel->Ask({std::move(title), std::move(message), std::move(confirm)}, std::move(then));
}

void UIManager::AskIfUnsaved(std::string title, std::string message, std::string confirm,
                             std::function<void()> then) {
    if (Unsaved())
        Ask(std::move(title), std::move(message), std::move(confirm), std::move(then));
    else
        then();
}

void UIManager::OnClickSave() {
    const std::optional<int> n = TypedLevel();
    if (!n) return;
    // A level a player would be stuck on may still be stored (the designer
    // may be mid-way), once asked, with what Solve would make of it.
    if (const std::string fault = _document.Fault(); !fault.empty()) {
        const Draft& now = _document.Now();
        Ask(fmt::format("Save level {} although {}?", *n, fault),
            fmt::format("A player who reaches it could not go on to the levels after it. {}",
                        SolveOffer(now.pieces, _board->Cycles())),
            "Save", [this, n] { SaveAskingToReplace(*n); });
        return;
    }
    SaveAskingToReplace(*n);
}

void UIManager::SaveAskingToReplace(int n) {
    const std::optional<StoredLevel> book = BookLevel(n);
    const std::optional<StoredLevel>& from = _document.Stored();
    const Draft& now = _document.Now();
    auto holds = [](const StoredLevel& stored, const std::vector<PieceData>& pieces,
                    const std::vector<engine::Vector2Int>& moves) {
        return InTileOrder(stored.pieces) == pieces && stored.moves == moves;
    };
    if (!book || holds(*book, now.pieces, now.moves)) return SaveNow(n);
    // Saving over the level the draft came from is what saving is for;
    // over any other stored level, or over one that changed in the book
    // since it was loaded, it would lose that level, so it asks.
    const bool cameFromIt = from && from->number == n;
    if (cameFromIt && holds(*book, from->pieces, from->moves)) return SaveNow(n);
    const std::string board = PiecesAndMoves(now.pieces.size(), now.moves.size());
    const std::string stored = PiecesAndMoves(book->pieces.size(), book->moves.size());
    Ask(fmt::format("Replace level {}?", n),
        cameFromIt ? fmt::format("The book's level {} changed since it was loaded ({} now). "
                                 "Saving puts the board ({}) in its place, and the book's "
                                 "new level {} is lost.",
                                 n, stored, board, n)
                   : fmt::format("The book's level {} ({}) is not the level on the board. Saving "
                                 "puts the board ({}) in its place, and the book's level {} is "
                                 "lost.",
                                 n, stored, board, n),
        "Replace", [this, n] { SaveNow(n); });
}

void UIManager::SaveNow(int n) {
    ::Levels& book = ResourceManager::LevelsScriptable();
    const Draft& now = _document.Now();
    ::Level record;
    record.SetLevelNo(n);
    record.SetMoves(now.moves);
    record.SetPieceDatas(now.pieces);
    record.SetCycles(now.cycles);
    book.AddOrUpdateLevel(record);
    _document.Saved(n);

    // The book goes back to its file at once, crash-safe: a saved level is
    // there after a restart. The engine refuses to overwrite a book it could
    // not read, and logs why.
    const std::string counts = PiecesAndMoves(now.pieces.size(), now.moves.size());
    StoreBook(fmt::format("Saved level {}{}: {}", n, SavedElsewhere(), counts),
              fmt::format("Not saved: level {}", n));
}

void UIManager::StoreBook(std::string saved, std::string unwritten) {
    _retryAfter = FIRST_RETRY_FRAMES;
    _framesToRetry = 0;
    // The book is written on the writer thread, so the editor's frame never
    // waits for the disk; the notice tells the outcome once it is known.
    _save = BookSave::Start();
    _savedNotice = std::move(saved);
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
              fmt::format("Not saved: the book imported from {}", fileName));
}

void UIManager::HearStorage() {
    if (!_save) {
        // A failed save is tried again, less often each time, until the
        // cause is gone (a lock let go, a folder writable again).
        if (_retry && ++_framesToRetry >= _retryAfter) {
            _retryAfter = std::min(_retryAfter * 2, MAX_RETRY_FRAMES);
            _framesToRetry = 0;
            _save = BookSave::Start();
        }
        if (!_save) return;
    }
    const std::optional<BookSave::Outcome> outcome = _save->Poll();
    if (!outcome) return;
    _save.reset();
    _unwritten = outcome->result == BookSave::Result::NotWritten;
    _unstored = outcome->result == BookSave::Result::NotStored;
    _retry = _unwritten && outcome->retry;
    _why = outcome->why;
    if (_unwritten) {
        SetNotice(_retry ? _unwrittenNotice + ". Save again, or wait for the next try"
                         : _unwrittenNotice);
        return;
    }
    _retryAfter = FIRST_RETRY_FRAMES;
    _framesToRetry = 0;
    if (_unstored)
        SetNotice(
            fmt::format("Not stored: {}. The level lasts until the page closes", outcome->why));
    else
        SetNotice(_savedNotice);
}

void UIManager::OnLoadLevel() {
    const std::optional<int> n = TypedLevel();
    if (!n) return;
    AskIfUnsaved(fmt::format("Load level {}?", *n),
                 fmt::format("The board and the moves have changes that are not saved. Loading "
                             "puts level {} in their place, and the changes are lost.",
                             *n),
                 "Load", [this, n] { LoadNow(*n); });
}

void UIManager::LoadNow(int n) {
    StoredLevel level{n, {}, {}, ILevel::DEFAULT_CYCLES};
    std::size_t outside = 0, shared = 0;
    if (const std::optional<StoredLevel> stored = BookLevel(n)) {
        for (const PieceData& piece : stored->pieces) {
            // A record the editor did not write may put a piece off this
            // board or two on one tile: the first is left out, the second
            // replaces the earlier one, and both are said.
            if (!LevelGeometry::IsOnBoard(piece.coordinate, _board->Cycles())) {
                ++outside;
                continue;
            }
            auto same =
                std::find_if(level.pieces.begin(), level.pieces.end(),
                             [&](const PieceData& p) { return p.coordinate == piece.coordinate; });
            if (same != level.pieces.end()) {
                ++shared;
                level.pieces.erase(same);
            }
            level.pieces.push_back(piece);
        }
        level.moves = stored->moves;
        // The level keeps its board when saved again. The workspace draws
        // the five-ring board: pieces of a six-ring level's outer ring are
        // left out and said, as any piece off the board is.
        level.cycles = stored->cycles;
    }
    _document.Load(level);
    Show();
    const Draft& now = _document.Now();
    std::string notice =
        fmt::format("Loaded level {}: {}", n, PiecesAndMoves(now.pieces.size(), now.moves.size()));
    if (outside || shared) notice += fmt::format("; {} off board, {} doubled", outside, shared);
    SetNotice(std::move(notice));
}

bool UIManager::CanPlay() const {
    return !_document.Now().pieces.empty();
}

void UIManager::OnClickPlay() {
    if (!CanPlay()) return;
    // The draft is tested as it stands, saved or not, under the typed
    // number; it and its history wait here for the way back.
    const Draft& now = _document.Now();
    const int n = TypedLevel().value_or(0);
    Game::LevelManager::SetPlayTestDraft(
        std::make_shared<::Level>(n > 0 ? n : -1, now.pieces, now.moves, now.cycles));
    g_keptWork = KeptWork{_document, _tab, _levelInputField ? _levelInputField->text() : ""};
    MyGame::GameManager::LoadGame({::GameType::Editor, n}, true, 1.f);
}

void UIManager::Clear() {
    _document.Clear();
    Show();
}

void UIManager::OnClickClearBoard() {
    AskIfUnsaved("Clear the board?",
                 "The board and the moves have changes that are not saved. Clearing empties "
                 "both; Undo brings them back.",
                 "Clear", [this] { ClearNow(); });
}

void UIManager::ClearNow() {
    Clear();
    SetNotice("Cleared: the board is ready for a new level");
}

void UIManager::SetNotice(std::string notice) {
    _notice = std::move(notice);
    _noticeFor = _document.Now();
    if (engine::Text* label = _noticeTxt.Get()) label->SetText(_notice);
}

void UIManager::Dump(nlohmann::json& entry) const {
    entry["tab"] = ToString(_tab);
    entry["workspace"] = {{"level", Level()},
                          {"unsaved", Unsaved()},
                          {"canUndo", _document.CanUndo()},
                          {"canRedo", _document.CanRedo()},
                          {"warning", _warning},
                          {"notice", _notice}};
}

} // namespace LevelEditor
