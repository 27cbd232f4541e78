// screens/level_complete_panel.h: Game::LevelCompletePanel, the panel over the
// board once a level is solved. It names the level, reveals the earned stars
// 0.1 s apart and leads on: while a higher-numbered level exists its next
// button counts down three seconds ("Next(3)" ... "Next(0)") and then the
// next level loads by itself; after the last level the button reads
// "Complete" and opens the closing pop-up. Its restart button replays the
// level.
//
// The panel leaves at most once per showing: whichever of the countdown, the
// next button or the restart button starts the hide first stops the
// countdown, and a request that comes while the hide is playing is ignored,
// so one showing never loads two levels.
#pragma once

#include <array>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "screens/show_hidable.h"

namespace Game {

class LevelCompletePanel : public ShowHidable {
public:
    void Show(bool animate = true, std::function<void()> completed = {}) override;

    void OnClickNext();
    void OnClickRestart();
    // The closing pop-up after the last level.
    void ShowComplete();

protected:
    void OnShowCompleted() override;
    void OnDisable() override;

    engine::Routine ShowStarAnim(int star);
    engine::Routine NextTimer();

private:
    // Hides the panel and, once it is hidden, loads the current level plus
    // `levelOffset`, unless a hide is already on its way.
    void Leave(int levelOffset);
    engine::Text* Caption() const;

    engine::Ref<engine::Text> _lvlTxt;
    std::array<engine::Ref<engine::SceneObject>, 3> _stars{};
    engine::Ref<engine::Button> _nxtBtn;
    engine::RoutineHandle _nextTimer;

    template <class>
    friend struct engine::SceneFields;
};

} // namespace Game
