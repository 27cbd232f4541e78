#include "screens/ui_manager.h"

#include "engine/core/runtime.h"
#include "levels/level_manager.h"
#include "screens/game_play_panel.h"
#include "screens/level_complete_panel.h"
#include "screens/levels_panel.h"
#include "screens/panels.h"

namespace Game {

namespace {
engine::Ref<UIManager> g_instance;
engine::ResetHook reset([] { g_instance.Reset(); });
} // namespace

UIManager* UIManager::Instance() {
    return g_instance.Get();
}

void UIManager::Awake() {
    g_instance = this;
}

// Paired with OnDisable, so level events that come while this component is disabled change no
// panel.
void UIManager::OnEnable() {
    LevelManager::LevelLoaded().Subscribe(this, &UIManager::LevelManagerOnLevelLoaded);
    LevelManager::LevelResulted().Subscribe(this, &UIManager::LevelManagerOnLevelResulted);
}

void UIManager::OnDisable() {
    LevelManager::LevelLoaded().Unsubscribe(this, &UIManager::LevelManagerOnLevelLoaded);
    LevelManager::LevelResulted().Unsubscribe(this, &UIManager::LevelManagerOnLevelResulted);
}

void UIManager::LevelManagerOnLevelLoaded(const std::shared_ptr<ILevel>&) {
    if (_pendingResult) StopRoutine(_pendingResult);
    _pendingResult = {};
    // Shown at once when the scene has drawn nothing yet: its first picture
    // is the play screen as it stays.
    if (_gamePlayPanel && !_gamePlayPanel->Showing())
        _gamePlayPanel->Show(engine::Runtime::Current().SceneDrawn(), {});
}

void UIManager::LevelManagerOnLevelResulted(const std::shared_ptr<ILevel>&, bool success) {
    // A second result replaces the first, so only the latest one's delay runs on.
    if (_pendingResult) StopRoutine(_pendingResult);
    _pendingResult = StartRoutine(LevelResulted(success));
}

void UIManager::LevelCompleted() {
    if (_levelCompletePanel && !_levelCompletePanel->Showing()) _levelCompletePanel->Show(true, {});
}

void UIManager::ShowResultNow() {
    if (!_pendingResult) return;
    StopRoutine(_pendingResult);
    _pendingResult = {};
    LevelCompleted();
}

engine::Routine UIManager::LevelResulted(bool success) {
    co_await engine::WaitForSeconds(0.1f);
    if (success) {
        // The board's own celebration starts half a second after the touch;
        // the panel follows once it has been seen.
        co_await engine::WaitForSeconds(0.8f);
        // Cleared before the panel is shown, so ResultPending is already false while Show runs.
        _pendingResult = {};
        LevelCompleted();
    } else {
        co_await LevelFailed();
        _pendingResult = {};
    }
}

engine::Routine UIManager::LevelFailed() {
    co_await engine::NextFrame();
}

} // namespace Game
