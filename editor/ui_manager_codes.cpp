// editor/ui_manager_codes.cpp: the workspace's level codes: the board's
// level copied to the clipboard as a code, and a code from the clipboard
// opened on the board.
#include "editor/ui_manager.h"

#include <fmt/format.h>

#include "editor/level_check.h"
#include "engine/device/device.h"
#include "levels/level.h"
#include "levels/level_code.h"

namespace LevelEditor {

void UIManager::OnClickCopyCode() {
    const Draft& now = _document.Now();
    try {
        // Encode throws LevelCodeError for a draft that cannot be a code; the clipboard is then
        // left as it was and the notice gives the reason.
        const std::string code = LevelCode::Encode(::Level(0, now.pieces, now.moves, now.cycles));
        engine::Device::SetClipboardText(code);
        SetNotice(fmt::format("Copied the level's code: {}", code));
    } catch (const LevelCodeError& e) {
        SetNotice(fmt::format("No code to copy: {}", e.what()));
    }
}

void UIManager::OnClickOpenCode() {
    const std::string text = engine::Device::ClipboardText();
    try {
        // The result is dropped: this call only tests the text, so a bad clipboard ends in a
        // notice before any question is asked.
        LevelCode::Decode(text);
    } catch (const LevelCodeError& e) {
        SetNotice(fmt::format("The clipboard holds no level to open: {}", e.what()));
        return;
    }
    // The text is captured by value because the step may run after this method has returned, and
    // by then the clipboard may hold something else.
    AskIfUnsaved("Open the code?",
                 "The board and the moves have changes that are not saved. Opening the code puts "
                 "its level in their place; Undo brings them back.",
                 "Open", [this, text] {
                     const ::Level level = LevelCode::Decode(text);
                     _document.Open(*level.PieceDatas(), *level.Moves(), level.Cycles());
                     // Show reads the document, so Open must come first; the notice comes last, to
                     // speak of the new draft.
                     Show();
                     SetNotice(
                         fmt::format("Opened a code: {}", PiecesAndMoves(level.PieceDatas()->size(),
                                                                         level.Moves()->size())));
                 });
}

} // namespace LevelEditor
