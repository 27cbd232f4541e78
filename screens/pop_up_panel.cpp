#include "screens/pop_up_panel.h"

#include "engine/core/scene_object.h"

void PopUpPanel::SetMViewModel(const ViewModel& model) {
    if (_titleTxt) _titleTxt->SetText(model.Title);
    if (_messageTxt) _messageTxt->SetText(model.Message);
    for (std::size_t j = 0; j < _buttons.size(); ++j) {
        engine::Button* slot = _buttons[j].Get();
        if (!slot) continue;
        if (j < model.Buttons.size()) {
            slot->sceneObject().SetActive(true);
            slot->onClick.Clear();
            std::function<void()> action = model.Buttons[j].action;
            slot->onClick.Subscribe([this, action] {
                Hide(true, {});
                if (action) action();
            });
            if (auto* label = slot->sceneObject().GetComponentInChildren<engine::Text>(true))
                label->SetText(model.Buttons[j].title);
        } else {
            slot->sceneObject().SetActive(false);
        }
    }
    _mViewModel = model;
}
