#include "editor/play_test_return.h"

#include "editor/ui_manager.h"
#include "engine/input/input.h"
#include "levels/game_manager.h"
#include "screens/panels.h"
#include "screens/shared_ui_manager.h"

namespace LevelEditor {

bool PlayTestReturn::IsPlayTest() {
    return MyGame::GameManager::LoadGameDetails().GameType == ::GameType::Editor;
}

void PlayTestReturn::Awake() {
    if (engine::SceneObject* button = _backButton.Get()) button->SetActive(IsPlayTest());
}

void PlayTestReturn::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) OnClickBackToEditor();
}

void PlayTestReturn::OnClickBackToEditor() {
    if (_leaving || !IsPlayTest()) return;
    // A cover still coming or going belongs to another scene change; asking
    // it to show again would be refused.
    if (LoadingPanel* cover = SharedUIManager::LoadingPanel(); cover && cover->Showing()) return;
    _leaving = true;
    UIManager::ReopenLevel(MyGame::GameManager::LoadGameDetails().Level);
    MyGame::GameManager::LoadScene(EDITOR_SCENE, true, 1.f);
}

} // namespace LevelEditor
