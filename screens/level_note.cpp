#include "screens/level_note.h"

#include <fmt/format.h>

#include "levels/level_manager.h"

std::string LevelNote::Line() {
    Game::LevelManager* manager = Game::LevelManager::Instance();
    if (!manager) return {};
    if (auto seed = manager->EndlessSeed()) return fmt::format("Seed {}", *seed);
    return {};
}

void LevelNote::Awake() {
    _text = GetComponent<engine::Text>();
}

void LevelNote::OnEnable() {
    Game::LevelManager::LevelLoaded().Subscribe(this, &LevelNote::OnLevelLoaded);
    OnLevelLoaded(nullptr);
}

void LevelNote::OnDisable() {
    Game::LevelManager::LevelLoaded().Unsubscribe(this, &LevelNote::OnLevelLoaded);
}

void LevelNote::OnLevelLoaded(const std::shared_ptr<ILevel>&) {
    if (_text) _text->SetText(Line());
}
