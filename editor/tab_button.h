// editor/tab_button.h: TabButton, one button of the workspace's tab strip: the
// tab it opens, and an image on its own object that takes the selected or the
// normal colour.
#pragma once

#include <array>

#include <nlohmann/json_fwd.hpp>

#include "editor/tab.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

class TabButton : public engine::Component, public engine::IPointerClickHandler {
public:
    // Raised with the button when the pointer clicks it.
    engine::Event<TabButton&> Clicked;

    ::Tab Tab() const { return _tab; }
    void SetTab(::Tab tab) { _tab = tab; }

    bool Selected() const { return _selected; }
    // Colours the button's own image: entry 1 when selected, entry 0 when not.
    void SetSelected(bool selected);

    void OnPointerClick() override;
    void Dump(nlohmann::json& entry) const override;

private:
    template <class>
    friend struct engine::SceneFields;

    ::Tab _tab = ::Tab::Design;
    // Unselected, selected; both empty until the scene fills them.
    std::array<engine::Color, 2> _normalAndSelectedColor{engine::Color::Clear(),
                                                         engine::Color::Clear()};
    bool _selected = false;
};
