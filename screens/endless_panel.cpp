/*
 * Starts an endless run at the chosen difficulty and hides the chooser, which other screens reach
 * through one shared reference.
 */
#include "screens/endless_panel.h"

#include "levels/level_manager.h"

#include "engine/core/runtime.h"

namespace Game {

namespace {
engine::Ref<EndlessPanel> g_shared;
engine::ResetHook reset([] { g_shared.Reset(); });
} // namespace

EndlessPanel* EndlessPanel::Shared() {
    return g_shared.Get();
}

void EndlessPanel::SetShared(EndlessPanel* panel) {
    g_shared = panel;
}

// Without a level manager no run starts, but the panel still hides.
void EndlessPanel::Start(EndlessDifficulty difficulty) {
    if (LevelManager* manager = LevelManager::Instance()) manager->PlayEndless(difficulty);
    if (Showing()) Hide(true, {});
}

void EndlessPanel::OnClickClose() {
    if (Showing()) Hide(true, {});
}

} // namespace Game
