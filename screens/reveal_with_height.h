// screens/reveal_with_height.h: RevealWithHeight, which fades the entries of
// a collapsible area (the play screen's "more" area) in as the area's height
// reaches them, and its backing in and out with the area; a half-shown entry
// does not take the pointer. Controls the open area lies over (`covered`)
// step out of sight and out of reach while it is open, so nothing shows
// through it or answers a press meant for it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

class RevealWithHeight : public engine::Component {
public:
    engine::Ref<engine::Image> backing;
    std::vector<engine::Ref<engine::CanvasGroup>> covered;

    // Told as the area starts to open or close: what it covers stops taking
    // presses at once, before the area has grown over it, so the focus ring
    // handed to the first entry never lands on what lies under it.
    void SetOpening(bool opening);

protected:
    void LateUpdate() override;

private:
    bool _opening = false;
};
