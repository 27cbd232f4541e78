#include "screens/levels_panel.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "levels/level_manager.h"
#include "levels/resource_manager.h"

void LevelsPanel::Show(bool animate, std::function<void()> completed) {
    const auto levels = ResourceManager::Levels();
    while (_tiles.size() < levels.size() && _content) {
        LevelTileUI& tile = _levelTileUITemplate.Instantiate(_content->sceneObject());
        tile.Clicked.Subscribe(this, &LevelsPanel::LevelTileUIOnClicked);
        _tiles.emplace_back(&tile);
    }
    // The book does not shrink while the play scene runs.
    if (_tiles.size() > levels.size()) throw engine::NotImplementedError();
    for (std::size_t i = 0; i < _tiles.size() && i < levels.size(); ++i) {
        if (!_tiles[i]) continue;
        _tiles[i]->SetLevel(levels[i]);
        // Named after its level, so a script can press "Level7".
        _tiles[i]->sceneObject().SetName(fmt::format("Level{}", levels[i]->LevelNo()));
    }
    ShowHidable::Show(animate, std::move(completed));
}

void LevelsPanel::Back() {
    Hide(true, {});
}

void LevelsPanel::LevelTileUIOnClicked(LevelTileUI& tile) {
    if (!tile.Level() || tile.Level()->Locked()) return;
    // A second press while the panel is already closing is not a second pick.
    if (CurrentShowState() == ::ShowState::HideAnimation) return;
    if (Game::LevelManager* manager = Game::LevelManager::Instance())
        manager->LoadLevel(tile.Level()->LevelNo());
    Hide(true, {});
}
