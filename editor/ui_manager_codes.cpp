// editor/ui_manager_codes.cpp: the workspace's level codes: the board's
// level copied to the clipboard as a code, and a code from the clipboard
// opened on the board.
#include "editor/ui_manager.h"

#include <fmt/format.h>

#include "editor/game_board.h"
#include "editor/moves_panel.h"
#include "engine/device/device.h"
#include "levels/level.h"
#include "levels/level_code.h"

namespace LevelEditor {

// Encode runs before the clipboard is touched, so a level that can't be encoded leaves the
// clipboard as it was and only shows the error's text.
void UIManager::OnClickCopyCode() {
    const Design now = Current();
    try {
        const std::string code = LevelCode::Encode(::Level(0, now.pieces, now.moves));
        engine::Device::SetClipboardText(code);
        SetNotice(fmt::format("Copied the level's code: {}", code));
    } catch (const LevelCodeError& e) {
        SetNotice(fmt::format("No code to copy: {}", e.what()));
    }
}

void UIManager::OnClickOpenCode() {
    const std::string text = engine::Device::ClipboardText();
    try {
        // Decoded only as a test, with the result dropped: a bad code is reported here, before the
        // user is asked about unsaved changes.
        LevelCode::Decode(text);
    } catch (const LevelCodeError& e) {
        SetNotice(fmt::format("The clipboard holds no level to open: {}", e.what()));
        return;
    }
    // Kept as text because OpenCodeNow receives only an int, and the clipboard may change before
    // the user answers.
    _codeToOpen = text;
    AskIfUnsaved("Open the code?",
                 "The board and the moves have changes that are not saved. Opening the code puts "
                 "its level in their place, and the changes are lost.",
                 "Open", &UIManager::OpenCodeNow, 0);
}

void UIManager::OpenCodeNow(int) {
    // Decoding comes before Clear, so if it threw, the board would still hold its old level.
    const ::Level level = LevelCode::Decode(_codeToOpen);
    Clear();
    for (const PieceData& piece : *level.PieceDatas())
        _board->AddPiece(piece);
    _movesPanel->SetMoves(*level.Moves());
    // Set last, once the board and moves are filled: the opened level counts as unsaved.
    SetDirty(true);
    SetNotice(fmt::format("Opened a code: {} pieces, {} moves", level.PieceDatas()->size(),
                          level.Moves()->size()));
}

} // namespace LevelEditor
