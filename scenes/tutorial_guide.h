// scenes/tutorial_guide.h: the words of the first-run tutorial overlay: while
// a piece glows it tells the player to touch it, afterwards it points at the
// hint button. It takes no pointer input, so the board under the overlay
// stays touchable.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace scenes {

class TutorialGuide : public engine::Component {
public:
    static constexpr const char* kTouchCaption = "Touch the glowing piece";
    static constexpr const char* kHintCaption = "Stuck? Press Hint for the next move";

    engine::Ref<engine::Text> caption;

protected:
    void LateUpdate() override;
};

} // namespace scenes
