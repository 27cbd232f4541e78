/*
 * Derives the notice's visibility afresh on each LateUpdate from the level manager, switching the
 * object only on a change; a loaded level outweighs a recorded problem.
 */
#include "screens/start_problem_notice.h"

#include "levels/level_manager.h"

void StartProblemNotice::LateUpdate() {
    Game::LevelManager* manager = Game::LevelManager::Instance();
    const bool problem = manager && !manager->Level() && manager->StartProblem();
    if (_notice && _notice->activeSelf() != problem) _notice->SetActive(problem);
    if (problem && _message) _message->SetText(*manager->StartProblem());
}
