// screens/ui_manager.h: Game::UIManager, the root of the play scene's user
// interface. It holds the scene's panels and turns the level manager's events
// into panel changes: a load brings the play panel up, a solved level brings
// the level complete panel up 0.9 s after the solving touch. A load in
// between means the player has moved on: that card no longer comes.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "levels/i_level.h"

class TutorialPanel;
class LevelsPanel;

namespace Game {

class GamePlayPanel;
class LevelCompletePanel;

class UIManager : public engine::Component {
public:
    // The play scene's UI root; set at its creation, never cleared.
    static UIManager* Instance();

    ::Game::GamePlayPanel* GamePlayPanel() const { return _gamePlayPanel.Get(); }
    ::LevelsPanel* LevelsPanel() const { return _levelsPanel.Get(); }
    ::TutorialPanel* TutorialPanel() const { return _tutorialPanel.Get(); }

    void LevelCompleted();
    // Whether a solved level's card is on its way (the 0.9 s after the
    // solving touch).
    bool ResultPending() const { return static_cast<bool>(_pendingResult); }
    // Brings the card that is on its way up at once.
    void ShowResultNow();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LevelManagerOnLevelLoaded(const std::shared_ptr<ILevel>& level);
    void LevelManagerOnLevelResulted(const std::shared_ptr<ILevel>& level, bool success);
    engine::Routine LevelResulted(bool success);
    engine::Routine LevelFailed();

    engine::Ref<LevelCompletePanel> _levelCompletePanel;
    engine::Ref<::Game::GamePlayPanel> _gamePlayPanel;
    engine::Ref<::LevelsPanel> _levelsPanel;
    engine::Ref<::TutorialPanel> _tutorialPanel;
    engine::RoutineHandle _pendingResult;

    template <class>
    friend struct engine::SceneFields;
};

} // namespace Game
