// screens/pop_up_panel.h: PopUpPanel, the shared message pop-up: a title, a
// message and a row of button slots. Binding a view model fills the texts and
// gives each used slot one click listener that hides the pop-up and then runs
// that button's action; unused slots, and the slot of a button without a
// title, are hidden. Going back (Escape) answers
// with the button marked for it, the choice that leaves things as they are.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/back_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "screens/show_hidable.h"

class PopUpPanel : public ShowHidable, public engine::BackHandler {
public:
    struct ViewModel {
        struct Button {
            std::string title;
            std::function<void()> action;
            bool back = false;
        };
        std::string Title;
        std::string Message;
        std::vector<Button> Buttons;
    };

    const ViewModel& MViewModel() const { return _mViewModel; }
    void SetMViewModel(const ViewModel& model);

    bool CanGoBack() const override;
    void GoBack() override;
    engine::SceneObject& BackLayer() override;

private:
    // The slot of the button marked `back`, if one is.
    engine::Button* BackButton() const;

    engine::Ref<engine::Text> _titleTxt;
    engine::Ref<engine::Text> _messageTxt;
    std::vector<engine::Ref<engine::Button>> _buttons;
    ViewModel _mViewModel;

    template <class>
    friend struct engine::SceneFields;
};
