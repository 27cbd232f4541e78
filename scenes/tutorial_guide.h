// scenes/tutorial_guide.h: the content of the first-run tutorial overlay. It
// rings the glowing hint piece on the board (following it on screen) and
// tells the player to touch it; once no piece glows it points at the hint
// button instead. Nothing of it takes the pointer, so the board under it
// stays touchable; only the overlay's own close button does.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace scenes {

class TutorialGuide : public engine::Component {
public:
    static constexpr const char* kTouchCaption = "Touch the glowing piece";
    static constexpr const char* kHintCaption = "Stuck? Press Hint for the next move";

    engine::Ref<engine::RectTransform> ring;
    engine::Ref<engine::Text> caption;

protected:
    void LateUpdate() override;

private:
    float _time = 0.f;
};

} // namespace scenes
