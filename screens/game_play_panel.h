// screens/game_play_panel.h: Game::GamePlayPanel, the play screen: the level
// title, the previous and next level buttons, restart, undo, redo, the level
// select button, a collapsible "more" area, and the hint. A hint marks the next
// touch of a shortest solution from the board as the player left it: the
// moves made, the undo and redo and every other piece stay as they were, and
// the marked piece glows until the board next changes.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/back_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "levels/i_level.h"
#include "screens/show_hidable.h"

class GameBoard;

namespace Game {

class LevelManager;

class GamePlayPanel : public ShowHidable, public engine::BackHandler {
public:
    static constexpr std::string_view TUTORIAL_SHOWED = "TutorialShowed";

    void OnClickRestart();
    void OnClickUndo();
    void OnClickRedo();
    void OnClickMore();
    void OnClickLevels();
    void OnClickHint();

    void Dump(nlohmann::json& entry) const override;

    // Escape closes the open "more" area.
    bool CanGoBack() const override;
    void GoBack() override { SetShowingMoreContent(false); }
    engine::SceneObject& BackLayer() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Closes the open "more" area on a press anywhere outside it.
    void Update() override;

private:
    ::Game::LevelManager* LevelManager() const;
    const std::shared_ptr<ILevel>& Level() const;

    // True, and the card shown, when a solved level's card is on its way.
    bool ResultFirst();
    void OnClickPrevious();
    void OnClickNxt();
    void LevelManagerOnLevelLoaded(const std::shared_ptr<ILevel>& level);

    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int value);
    void RefreshLevelButtons();
    ::GameBoard* Board() const { return _board.Get(); }
    void SetBoard(::GameBoard* value);
    bool ShowingMoreContent() const { return _showingMoreContent; }
    void SetShowingMoreContent(bool value);
    void KeepFocusWithMoreContent(bool showing);

    engine::Routine FirstFrame();
    // The header reaches from the top of the screen down to the target; a
    // target switched off (the screen held sideways, the header a column of
    // its own) leaves it as arranged. Fitted again whenever the screen
    // changes size after the first frame, as a fresh start there would be.
    void FitLevelPanel();
    void ScreenOnSizeChanged();
    engine::Routine MoreContentSizeAnim(float height);

    engine::Ref<engine::Button> _previousBtn;
    engine::Ref<engine::Button> _nxtBtn;
    engine::Ref<engine::Text> _lvlTxt;
    engine::Ref<engine::RectTransform> _levelPanel;
    engine::Ref<engine::SceneObject> _levelPanelBottomTarget;
    engine::Ref<engine::RectTransform> _moreContent;
    float _moreContentExpandHeight = 0.f;
    engine::Ref<engine::Button> _moreBtn;

    int _currentLevel = 0;
    engine::Ref<::GameBoard> _board;
    bool _showingMoreContent = false;
    bool _levelPanelFitted = false;
    engine::RoutineHandle _moreContentAnim;

    template <class>
    friend struct engine::SceneFields;
};

} // namespace Game
