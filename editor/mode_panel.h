// editor/mode_panel.h: ModePanel, the workspace's tab strip. At its creation it
// listens to each of its tab buttons and selects the first, whose tab is the
// one the workspace opens with; selecting another button raises TabChanged.
#pragma once

#include <vector>

#include "editor/tab.h"
#include "editor/tab_button.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

class ModePanel : public engine::Component {
public:
    // Raised with the newly selected button's tab.
    engine::Event<Tab> TabChanged;

    // The first selected button, or null.
    TabButton* SelectedTabButton() const;
    // Selects exactly `button` and raises TabChanged; nothing when it is
    // already the selected one.
    void SetSelectedTabButton(TabButton* button);
    // The tab of the selected button; InvalidOperationError when none is.
    Tab SelectedTab() const;
    // Selects the button of `tab`, as a click on it would.
    void SelectTab(Tab tab);

    void ButtonOnClicked(TabButton& tabButton);

protected:
    void Awake() override;

private:
    template <class>
    friend struct engine::SceneFields;

    std::vector<engine::Ref<TabButton>> _tabButtons;
};
