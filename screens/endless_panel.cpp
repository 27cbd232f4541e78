#include "screens/endless_panel.h"

#include "levels/level_manager.h"

namespace Game {

void EndlessPanel::Start(EndlessDifficulty difficulty) {
    if (LevelManager* manager = LevelManager::Instance()) manager->PlayEndless(difficulty);
    if (Showing()) Hide(true, {});
}

void EndlessPanel::OnClickClose() {
    if (Showing()) Hide(true, {});
}

} // namespace Game
