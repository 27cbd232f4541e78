// screens/level_complete_panel.h: Game::LevelCompletePanel, the panel over the
// board once a level is solved. Its heading fits the stars ("Perfect!" for
// three, "Solved!" otherwise), it names the level, says when the solve
// followed a hint, shows the touches made beside the fewest the level takes
// and what the next star needs, reveals the earned stars 0.1 s apart and
// leads on: while the book holds a later level its next button counts down
// three seconds ("Next (3)", "Next (2)", "Next (1)") and then that level
// loads by itself; a tap on the card outside its buttons stops the countdown
// (the caption then reads "Next") so the player can look at the result. After the last level
// the button reads "Complete" and opens the closing pop-up, whose every
// choice leaves the player a board that answers: the level again, the level
// select, the daily puzzle or endless play. Its "Retry" button replays the level.
//
// Everything the card shows is set before it pops in, so the pop-in never
// shows a previous showing's stars, caption or button action.
//
// The panel leaves at most once per showing: whichever of the countdown, the
// next button or the retry button starts the hide first stops the
// countdown, and a request that comes while the hide is playing is ignored,
// so one showing never loads two levels.
#pragma once

#include <array>
#include <functional>
#include <optional>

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
    // A tap on the card itself: the countdown stops and waits for the player.
    void OnClickCard();
    // The closing pop-up after the last level: play it again, the level
    // select, the daily puzzle or endless play (and Exit where the game can
    // quit).
    void ShowComplete();
    // Hides the panel and sets the solved level up afresh, then opens the
    // choice of endless play.
    void OfferEndless();

    void Dump(nlohmann::json& entry) const override;

protected:
    void OnShowCompleted() override;
    void OnDisable() override;

    engine::Routine ShowStarAnim(int star);
    engine::Routine NextTimer();

private:
    // Hides the panel and, once it is hidden, loads `level` (the solved one
    // again, or the next), unless a hide is already on its way.
    void Leave(bool next);
    // Hides the panel, sets the solved level up afresh and then runs `then`.
    void LeaveSolvedThen(std::function<void()> then);
    void StopCountdown();
    engine::Text* Caption() const;

    engine::Ref<engine::Text> _lvlTxt;
    engine::Ref<engine::Text> _movesTxt;
    engine::Ref<engine::Text> _headingTxt;
    engine::Ref<engine::Text> _hintTxt;
    engine::Ref<engine::Text> _nextStarTxt;
    std::array<engine::Ref<engine::SceneObject>, 3> _stars{};
    engine::Ref<engine::Button> _nxtBtn;
    engine::RoutineHandle _nextTimer;
    // The later level this showing leads to, if the book holds one.
    std::optional<int> _nextLevel;

    template <class>
    friend struct engine::SceneFields;
};

} // namespace Game
