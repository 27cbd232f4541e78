// screens/panels.h: the small panels that serve every scene: the loading cover
// (whose animation speed follows the loading speed), the first-run tutorial
// overlay and the menu panel.
#pragma once

#include "screens/show_hidable.h"

class LoadingPanel : public ShowHidable {
public:
    // The playback speed of the show and hide animations (1 is normal).
    float Speed() const;
    void SetSpeed(float speed);
};

class TutorialPanel : public ShowHidable {
public:
    // Bound to the overlay's own close control.
    void Exit();
};

namespace Game {
class MenuPanel : public ShowHidable {};
} // namespace Game
