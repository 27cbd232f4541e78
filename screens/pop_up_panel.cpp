/*
 * Binds a view model to a row of button slots and answers a back press from that same binding.
 * SetMViewModel pairs slot and button by index and keeps a copy of the model, which BackButton
 * later reads by the same index. GoBack clicks the slot it finds, so Escape runs the listener a
 * press would run.
 */
#include "screens/pop_up_panel.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"

void PopUpPanel::SetMViewModel(const ViewModel& model) {
    if (_titleTxt) _titleTxt->SetText(model.Title);
    if (_messageTxt) _messageTxt->SetText(model.Message);
    for (std::size_t j = 0; j < _buttons.size(); ++j) {
        engine::Button* slot = _buttons[j].Get();
        if (!slot) continue;
        if (j < model.Buttons.size() && !model.Buttons[j].title.empty()) {
            slot->sceneObject().SetActive(true);
            // Without this, a slot bound a second time would also run the earlier model's action.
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

engine::Button* PopUpPanel::BackButton() const {
    const std::size_t n = std::min(_buttons.size(), _mViewModel.Buttons.size());
    for (std::size_t j = 0; j < n; ++j)
        if (_mViewModel.Buttons[j].back) return _buttons[j].Get();
    return nullptr;
}

bool PopUpPanel::CanGoBack() const {
    // A marked button without a title has a hidden slot, so the activeInHierarchy test turns it
    // down.
    engine::Button* button = BackButton();
    return Showing() && CurrentShowState() != ShowState::HideAnimation && button &&
           button->sceneObject().activeInHierarchy();
}

void PopUpPanel::GoBack() {
    if (engine::Button* button = BackButton()) engine::EventSystem::Click(button->sceneObject());
}

engine::SceneObject& PopUpPanel::BackLayer() {
    engine::Button* button = BackButton();
    return button ? button->sceneObject() : sceneObject();
}
