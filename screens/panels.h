// screens/panels.h: the small panels that serve every scene: the loading cover
// (whose animation speed follows the loading speed), the first-run tutorial
// overlay and the menu panel.
#pragma once

#include "screens/show_hidable.h"

// A cover on its way out lets touches through: the scene it uncovers is
// playable while it fades.
class LoadingPanel : public ShowHidable {
public:
    // The playback speed of the show and hide animations (1 is normal).
    float Speed() const;
    void SetSpeed(float speed);

    void Show(bool animate = true, std::function<void()> completed = {}) override;
    void Hide(bool animate = true, std::function<void()> completed = {}) override;

private:
    void TakeTouches(bool take);
};

class TutorialPanel : public ShowHidable {
public:
    // Bound to the overlay's own close control.
    void Exit();
};

namespace Game {
class MenuPanel : public ShowHidable {};
} // namespace Game
