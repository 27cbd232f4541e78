// screens/reveal_with_height.h: RevealWithHeight, which fades the entries of
// a collapsible area (the play screen's "more" area) in as the area's height
// reaches them, and its backing in and out with the area; a half-shown entry
// does not take the pointer.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

class RevealWithHeight : public engine::Component {
public:
    engine::Ref<engine::Image> backing;

protected:
    void LateUpdate() override;
};
