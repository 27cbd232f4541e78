// screens/star_text.h: StarText, a label that shows the player's star total,
// read from the progress store every frame. It takes the label on its own
// object at creation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

class StarText : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Text> _text;
};
