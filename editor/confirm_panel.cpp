/*
 * Shows one question at a time and holds the action that confirming it will run. Ask fills the
 * labels and opens the panel; either button drops the stored action and closes it. The question's
 * text stays after closing, so Current and Dump still report the last one.
 */
#include "editor/confirm_panel.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace LevelEditor {

void ConfirmPanel::Ask(Question question, std::function<void()> onConfirm) {
    _question = std::move(question);
    _onConfirm = std::move(onConfirm);
    if (engine::Text* t = _titleTxt.Get()) t->SetText(_question.title);
    if (engine::Text* t = _messageTxt.Get()) t->SetText(_question.message);
    if (engine::Text* t = _confirmTxt.Get()) t->SetText(_question.confirm);
    if (engine::Text* t = _cancelTxt.Get()) t->SetText(_question.cancel);
    if (engine::SceneObject* cancel = _cancelBtn.Get())
        cancel->SetActive(!_question.cancel.empty());
    sceneObject().SetActive(true);
}

bool ConfirmPanel::IsOpen() const {
    return sceneObject().activeSelf();
}

void ConfirmPanel::OnClickConfirm() {
    // The action may ask again; it runs once the panel is closed.
    std::function<void()> action = std::move(_onConfirm);
    // Cleared before the action runs: if the action calls Ask, clearing afterwards would wipe the
    // new question's callback.
    _onConfirm = {};
    sceneObject().SetActive(false);
    if (action) action();
}

void ConfirmPanel::OnClickCancel() {
    _onConfirm = {};
    sceneObject().SetActive(false);
}

void ConfirmPanel::Dump(nlohmann::json& entry) const {
    entry["confirm"] = {{"title", _question.title},
                        {"message", _question.message},
                        {"confirm", _question.confirm},
                        {"cancel", _question.cancel}};
}

} // namespace LevelEditor
