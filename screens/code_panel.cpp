/*
 * Moves a level code between the input field and the level manager. Pasting fills the field and
 * then runs the same steps as the play button, so both share one check. A refusal becomes the
 * message and leaves the panel up; otherwise the field loses focus and the panel hides.
 */
#include "screens/code_panel.h"

#include <nlohmann/json.hpp>

#include "engine/device/device.h"
#include "levels/level_manager.h"

namespace Game {

void CodePanel::Open(const std::string& code, const std::string& message) {
    if (_field) _field->SetText(code);
    if (_message) _message->SetText(message);
    if (!Showing()) Show(true, {});
}

void CodePanel::OnClickPlay() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager || !_field) return;
    // A result here means failure and holds the reason; an empty one means the code was accepted.
    if (auto refusal = manager->PlayCode(_field->text())) {
        if (_message) _message->SetText(*refusal);
        return;
    }
    _field->Unfocus();
    if (Showing()) Hide(true, {});
}

void CodePanel::OnClickPaste() {
    if (!_field) return;
    _field->SetText(engine::Device::ClipboardText());
    OnClickPlay();
}

void CodePanel::OnClickClose() {
    if (_field) _field->Unfocus();
    if (Showing()) Hide(true, {});
}

void CodePanel::LaunchNotice::Start() {
    LevelManager* manager = LevelManager::Instance();
    if (!panel || !manager || !manager->LaunchRefusal()) return;
    // The card opens on the link's code, so the reason alone says it all, in
    // one sentence.
    panel->Open(manager->LaunchRefusal()->code, manager->LaunchRefusal()->message);
}

void CodePanel::Dump(nlohmann::json& entry) const {
    ShowHidable::Dump(entry);
    entry["codePanel"] = {{"message", _message ? _message->text() : std::string()}};
}

} // namespace Game
