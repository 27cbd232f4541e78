// levels/game_manager.h: GameManager, the single instance that fixes the frame
// rate, the scene loader that replaces scenes behind the loading cover, the
// launch request of the play scene, and the game counters kept in the
// preferences ("BEST_SCORE", "TOTAL_GAME_COUNT").
#pragma once

#include <string>

#include "engine/core/event.h"
#include "levels/game_type.h"
#include "support/singleton.h"

namespace MyGame {

class GameManager : public Singleton<GameManager> {
public:
    static const ::LoadGameDetails& LoadGameDetails();

    // Replaces the current scene, behind the loading cover when asked and
    // when there is one: the scene changes once the cover is fully shown,
    // then the cover hides over the new scene.
    static void LoadScene(const std::string& sceneName, bool showLoading = true,
                          float loadingScreenSpeed = 1.f);
    // The loading cover lives with the screens, above this folder: they
    // install how a scene is replaced behind it. The cover answers false,
    // changing nothing, when it has no panel to show.
    using SceneCover = bool (*)(const std::string& sceneName, float loadingScreenSpeed);
    static void SetSceneCover(SceneCover cover);
    // Stores the launch request, then loads "Main".
    static void LoadGame(const ::LoadGameDetails& loadGameDetails, bool showLoading = true,
                         float loadingScreenSpeed = 1.f);

    static int BEST_SCORE();
    // Stores only a higher score, and then raises TopScoreChanged.
    static void SetBEST_SCORE(int value);
    static int TOTAL_GAME_COUNT();
    static void SetTOTAL_GAME_COUNT(int value);
    static engine::Event<int>& TopScoreChanged();

protected:
    void OnInit() override;
};

} // namespace MyGame
