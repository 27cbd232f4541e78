// screens/dim_with_button.h: DimWithButton, which keeps the graphics below a
// button (its icon, its caption) as dim as the button's own image while it
// is not interactable.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

class DimWithButton : public engine::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Button> _button;
    bool _dimmed = false;
};
