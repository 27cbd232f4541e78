/*
 * Fills a label from the level manager's endless seed when a level loads, not every frame, and
 * listens only while enabled.
 */
#include "screens/level_note.h"

#include "engine/text/catalogue.h"
#include "levels/level_manager.h"

std::string LevelNote::Line() {
    Game::LevelManager* manager = Game::LevelManager::Instance();
    if (!manager) return {};
    if (auto seed = manager->EndlessSeed())
        return engine::Tr("endless.seed", {{"seed", std::to_string(*seed)}});
    return {};
}

void LevelNote::Awake() {
    _text = GetComponent<engine::Text>();
}

void LevelNote::OnEnable() {
    Game::LevelManager::LevelLoaded().Subscribe(this, &LevelNote::OnLevelLoaded);
    // Loads raised while disabled went unheard, so the line is read afresh; the handler ignores
    // its argument, so null will do.
    OnLevelLoaded(nullptr);
}

void LevelNote::OnDisable() {
    Game::LevelManager::LevelLoaded().Unsubscribe(this, &LevelNote::OnLevelLoaded);
}

void LevelNote::OnLevelLoaded(const std::shared_ptr<ILevel>&) {
    if (_text) _text->SetText(Line());
}
