/*
 * Keeps the strip to one selected button and stores no selection of its own: the current tab is
 * read from the buttons' flags at each call. Clicks and SelectTab both end in
 * SetSelectedTabButton, which is what raises TabChanged.
 */
#include "editor/mode_panel.h"

#include "engine/core/errors.h"

void ModePanel::Awake() {
    for (const auto& button : _tabButtons)
        if (button) button->Clicked.Subscribe(this, &ModePanel::ButtonOnClicked);
    // The strip must hold a button: its tab is the one the workspace opens.
    if (_tabButtons.empty()) throw engine::InvalidOperationError();
    SetSelectedTabButton(_tabButtons.front().Get());
}

TabButton* ModePanel::SelectedTabButton() const {
    for (const auto& button : _tabButtons)
        if (button && button->Selected()) return button.Get();
    return nullptr;
}

void ModePanel::SetSelectedTabButton(TabButton* selected) {
    if (selected == SelectedTabButton()) return;
    for (const auto& button : _tabButtons)
        if (button) button->SetSelected(button.Get() == selected);
    // Raised after the flags are written, so a handler that asks SelectedTab gets the new tab.
    // Deselecting with null raises nothing.
    if (selected) TabChanged.Raise(selected->Tab());
}

Tab ModePanel::SelectedTab() const {
    TabButton* button = SelectedTabButton();
    if (!button) throw engine::InvalidOperationError();
    return button->Tab();
}

void ModePanel::SelectTab(Tab tab) {
    for (const auto& button : _tabButtons)
        if (button && button->Tab() == tab) SetSelectedTabButton(button.Get());
}

void ModePanel::ButtonOnClicked(TabButton& tabButton) {
    SetSelectedTabButton(&tabButton);
}
