#include "screens/shared_ui_manager.h"

#include <string>

#include "engine/core/runtime.h"
#include "levels/game_manager.h"
#include "screens/rating_popup.h"

namespace {

// Replaces the scene once the loading cover is fully shown.
bool LoadBehindCover(const std::string& sceneName, float speed) {
    ::LoadingPanel* panel = SharedUIManager::LoadingPanel();
    if (!panel) return false;
    // The fading cover lets touches through, so a player may ask for the
    // next change before the last one's fade is over: that fade ends at once
    // and the cover comes up again. (A request during its show still fails.)
    if (panel->CurrentShowState() == ShowState::HideAnimation) panel->Hide(false, {});
    panel->SetSpeed(speed);
    engine::Ref<::LoadingPanel> cover(panel);
    panel->Show(true, [cover, sceneName] {
        // The scene is replaced at the end of this frame; the cover
        // belongs to the surviving shared UI, so its hide uncovers the
        // new scene.
        engine::Runtime::Current().LoadScene(sceneName);
        if (cover) cover->Hide(true, {});
    });
    return true;
}

} // namespace

void SharedUIManager::OnInit() {
    Singleton<SharedUIManager>::OnInit();
    MyGame::GameManager::SetSceneCover(&LoadBehindCover);
}

::LoadingPanel* SharedUIManager::LoadingPanel() {
    SharedUIManager* self = Instance();
    return self ? self->_loadingPanel.Get() : nullptr;
}

::RatingPopUp* SharedUIManager::RatingPopUp() {
    SharedUIManager* self = Instance();
    return self ? self->_ratingPopUp.Get() : nullptr;
}

::PopUpPanel* SharedUIManager::PopUpPanel() {
    SharedUIManager* self = Instance();
    return self ? self->_popUpPanel.Get() : nullptr;
}
