// screens/game_over_panel.h: Game::GameOverPanel, the panel for a failed
// level: the score, the best score, a continue countdown bar, a restart
// button that reloads the scene, and the rating prompt when the run was a
// best. Levels have no failing outcome yet, so the play scene keeps it
// hidden; this is what it does whenever it is shown.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "screens/show_hidable.h"

class TimeOutProgressBar;

namespace Game {

class GameOverPanel : public ShowHidable {
public:
    void ShowRestart();
    void ShowRating();
    void OnClickRestart();

protected:
    void OnShowCompleted() override;

private:
    engine::Ref<TimeOutProgressBar> _continueProgressBar;
    engine::Ref<engine::Button> _restartBtn;
    engine::Ref<engine::Text> _scoreTxt;
    engine::Ref<engine::Text> _bestTxt;

    template <class>
    friend struct engine::SceneFields;
};

} // namespace Game
