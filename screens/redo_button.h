// screens/redo_button.h: Game::RedoButton, the redo button of the play screen,
// beside undo: it replays the most recently undone touch on the level
// manager's board, and can be pressed only while there is one to replay (not
// after the level is solved, nor while a hint waits for its touch).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace Game {

class RedoButton : public engine::Component {
public:
    void OnClickRedo();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Button> _button;
};

} // namespace Game
