/*
 * Keeps the launch request, the best score event and the scene cover in variables of this file,
 * which is why the static methods work without touching an instance. A launch goes through
 * LoadGame to LoadScene, which offers the change to the cover first and otherwise asks the engine
 * runtime directly. The two counters are not held here: each read and write goes to PrefManager.
 */
#include "levels/game_manager.h"

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "levels/pref_manager.h"
#include "support/player_settings.h"

namespace MyGame {

namespace {
::LoadGameDetails g_loadGameDetails;
engine::Event<int> g_topScoreChanged;
GameManager::SceneCover g_sceneCover = nullptr;
// Puts all three variables back to their starting values. A variable added above must be added
// here too, or it outlives a reset.
engine::ResetHook reset([] {
    g_loadGameDetails = {};
    g_topScoreChanged.Clear();
    g_sceneCover = nullptr;
});
constexpr int kFrameRate = 60;
} // namespace

const ::LoadGameDetails& GameManager::LoadGameDetails() {
    return g_loadGameDetails;
}

void GameManager::OnInit() {
    Singleton<GameManager>::OnInit();
    engine::Device::SetTargetFrameRate(kFrameRate);
    PlayerSettings::ApplyLanguage();
    PlayerSettings::ApplyTextSize();
}

void GameManager::LoadScene(const std::string& sceneName, bool showLoading,
                            float loadingScreenSpeed) {
    // A true answer means the cover has taken over the replacement, so loading here as well would
    // replace the scene twice. With no cover installed, or one that answers false, the scene is
    // loaded directly.
    if (showLoading && g_sceneCover && g_sceneCover(sceneName, loadingScreenSpeed)) return;
    engine::Runtime::Current().LoadScene(sceneName);
}

void GameManager::SetSceneCover(SceneCover cover) {
    g_sceneCover = cover;
}

void GameManager::LoadGame(const ::LoadGameDetails& loadGameDetails, bool showLoading,
                           float loadingScreenSpeed) {
    // Stored before the load is asked for, so whatever the load runs already finds the new
    // request.
    g_loadGameDetails = loadGameDetails;
    LoadScene("Main", showLoading, loadingScreenSpeed);
}

int GameManager::BEST_SCORE() {
    return PrefManager::GetInt("BEST_SCORE", 0);
}

void GameManager::SetBEST_SCORE(int value) {
    // An equal score counts as no improvement: with 40 stored, 40 changes nothing and 41 is stored
    // and raised. As a missing entry reads as 0, a first score of 0 writes nothing.
    if (BEST_SCORE() >= value) return;
    PrefManager::SetInt("BEST_SCORE", value);
    // Raised after the write, so a listener that calls BEST_SCORE gets the new value.
    g_topScoreChanged.Raise(value);
}

int GameManager::TOTAL_GAME_COUNT() {
    return PrefManager::GetInt("TOTAL_GAME_COUNT", 0);
}
// Unlike the best score this takes any value, a lower one included, and raises no event.
void GameManager::SetTOTAL_GAME_COUNT(int value) {
    PrefManager::SetInt("TOTAL_GAME_COUNT", value);
}
engine::Event<int>& GameManager::TopScoreChanged() {
    return g_topScoreChanged;
}

} // namespace MyGame
