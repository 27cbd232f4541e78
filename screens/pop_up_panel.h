// screens/pop_up_panel.h: PopUpPanel, the shared message pop-up: a title, a
// message and a row of button slots. Binding a view model fills the texts and
// gives each used slot one click listener that hides the pop-up and then runs
// that button's action; unused slots are hidden.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "screens/show_hidable.h"

class PopUpPanel : public ShowHidable {
public:
    struct ViewModel {
        struct Button {
            std::string title;
            std::function<void()> action;
        };
        std::string Title;
        std::string Message;
        std::vector<Button> Buttons;
    };

    const ViewModel& MViewModel() const { return _mViewModel; }
    void SetMViewModel(const ViewModel& model);

private:
    engine::Ref<engine::Text> _titleTxt;
    engine::Ref<engine::Text> _messageTxt;
    std::vector<engine::Ref<engine::Button>> _buttons;
    ViewModel _mViewModel;

    template <class>
    friend struct engine::SceneFields;
};
