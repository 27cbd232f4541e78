/*
 * Fills in the failed level's card once its show animation completes. Whether a continue was
 * already used decides between offering the restart at once and running the countdown bar first,
 * with the restart following after a delay. The scores are written in both cases, and the rating
 * prompt is scheduled separately from the restart.
 */
#include "screens/game_over_panel.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/text/catalogue.h"
#include "levels/game_manager.h"
#include "levels/level_manager.h"
#include "screens/rating_popup.h"
#include "screens/shared_ui_manager.h"
#include "screens/time_out_progress_bar.h"

namespace Game {

namespace {
constexpr float kDelay = 1.f;
} // namespace

void GameOverPanel::OnShowCompleted() {
    LevelManager* manager = LevelManager::Instance();
    const int continues = manager ? manager->ContinueCount : 0;
    const int score = manager ? manager->Score() : 0;
    // After a continue, the bar is switched off and the restart button comes without the wait.
    if (continues > 0) {
        if (_continueProgressBar) _continueProgressBar->sceneObject().SetActive(false);
        ShowRestart();
    } else {
        // Activating the bar restarts its countdown.
        if (_continueProgressBar) _continueProgressBar->sceneObject().SetActive(true);
        Invoke(&GameOverPanel::ShowRestart, kDelay);
    }
    if (_scoreTxt) _scoreTxt->SetText(std::to_string(score));
    if (_bestTxt)
        _bestTxt->SetText(
            engine::Tr("game_over.best", {{"score", MyGame::GameManager::BEST_SCORE()}}));
    // A score equal to the best counts too, so a run that ties it can also bring up the prompt.
    if (score >= MyGame::GameManager::BEST_SCORE() && RatingPopUp::Available())
        Invoke(&GameOverPanel::ShowRating, kDelay);
    ShowHidable::OnShowCompleted();
}

void GameOverPanel::ShowRestart() {
    if (_restartBtn) _restartBtn->sceneObject().SetActive(true);
}

void GameOverPanel::ShowRating() {
    if (::RatingPopUp* prompt = SharedUIManager::RatingPopUp()) prompt->Show(true, {});
}

void GameOverPanel::OnClickRestart() {
    MyGame::GameManager::LoadScene(engine::Runtime::Current().ActiveSceneName(), false, 1.f);
}

} // namespace Game
