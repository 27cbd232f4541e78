/*
 * A click just raises Clicked and leaves the selection as it is; SetSelected changes the colour
 * and the flag, and Dump writes that flag beside the tab's name.
 */
#include "editor/tab_button.h"

#include <nlohmann/json.hpp>

const char* ToString(Tab tab) {
    switch (tab) {
    case Tab::Design:
        return "Design";
    case Tab::Hint:
        return "Hint";
    case Tab::Play:
        return "Play";
    }
    // Reached only by a value outside the enumerators, such as 3 cast to Tab.
    return "?";
}

void TabButton::SetSelected(bool selected) {
    // Without an image the colour is skipped, but the flag below still changes.
    if (auto* image = GetComponent<engine::Image>())
        image->SetColor(_normalAndSelectedColor[selected ? 1 : 0]);
    _selected = selected;
}

void TabButton::OnPointerClick() {
    Clicked.Raise(*this);
}

void TabButton::Dump(nlohmann::json& entry) const {
    entry["tabButton"] = {{"tab", ToString(_tab)}, {"selected", _selected}};
}
