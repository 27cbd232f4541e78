// screens/start_problem_notice.h: StartProblemNotice, what the play scene
// shows instead of a bare board when no level could be put on it at start
// (an empty, damaged or newer level book, no open level, a damaged level):
// the cause in the player's words, from the level manager, and the ways to
// play that need no book (the daily puzzle, endless play, a level code). It
// shows while no level is loaded and goes once one is; while a panel it led
// to is up (the choice of difficulty, the code field) it steps aside, and
// comes back if the player closes that panel without playing.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

class StartProblemNotice : public engine::Component {
protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::SceneObject> _notice;
    engine::Ref<engine::Text> _message;
    // The panels its entries open.
    std::vector<engine::Ref<engine::SceneObject>> _ledTo;

    template <class>
    friend struct engine::SceneFields;
};
