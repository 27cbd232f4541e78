// screens/step_button.h: Game::StepButton, a play-screen button whose step on
// the level manager's board (undo, redo, restart) may not be possible: it can
// be pressed exactly while the board can take that step, so a lit button
// always answers. Undo is off with nothing to undo and once the level is
// solved; redo with nothing undone, after the solve, or while a hint waits
// for its touch; restart before the first touch of an attempt. What a press
// does is the button's own click listener.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace Game {

class StepButton : public engine::Component {
public:
    enum class Step { Undo, Redo, Restart };
    Step step = Step::Undo;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Button> _button;
};

} // namespace Game
