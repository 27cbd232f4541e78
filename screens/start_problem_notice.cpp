/*
 * Each frame, shows or hides the notice from the level manager's state and the panels it led to.
 */
#include "screens/start_problem_notice.h"

#include <algorithm>

#include "levels/level_manager.h"

void StartProblemNotice::LateUpdate() {
    Game::LevelManager* manager = Game::LevelManager::Instance();
    const bool problem = manager && !manager->Level() && manager->StartProblem();
    const bool aside = std::any_of(_ledTo.begin(), _ledTo.end(),
                                   [](const auto& panel) { return panel && panel->activeSelf(); });
    const bool show = problem && !aside;
    if (_notice && _notice->activeSelf() != show) _notice->SetActive(show);
    // Also set while the notice stands aside, so its text is current on return.
    if (problem && _message) _message->SetText(*manager->StartProblem());
}
