/*
 * Pages through the book's levels on a reused set of tiles. Show picks the page and ShowPage fills
 * it; the arrows go through ShowPage too, so tiles, page text and arrow states change together.
 * Each tile's Clicked event returns to this panel, which either shakes the locked tile or loads
 * its level and hides.
 */
#include "screens/levels_panel.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/text/catalogue.h"
#include "levels/level_manager.h"
#include "levels/resource_manager.h"
#include "support/audio_manager.h"

int LevelsPanel::PageCount() const {
    const int count = static_cast<int>(ResourceManager::LevelCount());
    // Rounds up: 61 levels at 60 a page give (61 + 59) / 60 = 2 pages. An empty book still counts
    // as one page, which keeps the clamp range in ShowPage valid.
    return std::max(1, (count + _pageSize - 1) / std::max(1, _pageSize));
}

void LevelsPanel::Show(bool animate, std::function<void()> completed) {
    // Open where the player is: the page of the level being played.
    int page = 0;
    // Pages follow the position in the book, not the level number, so gaps in the numbering do no
    // harm: position 60 at 60 a page is page index 1. With no level, or one the book lacks, the
    // first page opens.
    if (Game::LevelManager* manager = Game::LevelManager::Instance(); manager && manager->Level())
        if (auto at = ResourceManager::PositionOf(manager->Level()->LevelNo()))
            page = static_cast<int>(*at) / std::max(1, _pageSize);
    // The tiles are filled before the base class starts showing the panel.
    ShowPage(page);
    ShowHidable::Show(animate, std::move(completed));
}

void LevelsPanel::ShowPage(int page) {
    const int pages = PageCount();
    _page = std::clamp(page, 0, pages - 1);
    const auto levels = ResourceManager::Levels(static_cast<std::size_t>(_page * _pageSize),
                                                static_cast<std::size_t>(_pageSize));
    // Tiles are added only when a page needs more than exist, and each is subscribed once, at
    // creation, so turning pages never doubles a click.
    while (_tiles.size() < levels.size() && _content) {
        LevelTileUI& tile = _levelTileUITemplate.Instantiate(_content->sceneObject());
        tile.Clicked.Subscribe(this, &LevelsPanel::LevelTileUIOnClicked);
        _tiles.emplace_back(&tile);
    }
    Game::LevelManager* manager = Game::LevelManager::Instance();
    const int current = manager && manager->Level() ? manager->Level()->LevelNo() : 0;
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        if (!_tiles[i]) continue;
        // The last page may be short: the buttons it does not need wait.
        const bool used = i < levels.size();
        _tiles[i]->sceneObject().SetActive(used);
        if (!used) continue;
        _tiles[i]->SetLevel(levels[i]);
        _tiles[i]->SetCurrent(levels[i]->LevelNo() == current);
        // Named after its level, so a script can press "Level7".
        _tiles[i]->sceneObject().SetName(fmt::format("Level{}", levels[i]->LevelNo()));
    }
    if (_pageBar) _pageBar->SetActive(pages > 1);
    if (_pageTxt)
        _pageTxt->SetText(engine::Tr("levels.page", {{"page", _page + 1}, {"pages", pages}}));
    if (_previousPageBtn) _previousPageBtn->SetInteractable(_page > 0);
    if (_nextPageBtn) _nextPageBtn->SetInteractable(_page + 1 < pages);
}

void LevelsPanel::OnClickPreviousPage() {
    if (_page > 0) ShowPage(_page - 1);
}

void LevelsPanel::OnClickNextPage() {
    if (_page + 1 < PageCount()) ShowPage(_page + 1);
}

void LevelsPanel::Back() {
    if (CurrentShowState() == ::ShowState::HideAnimation) return;
    Hide(true, {});
}

void LevelsPanel::LevelTileUIOnClicked(LevelTileUI& tile) {
    if (!tile.Level()) return;
    // A second press while the panel is already closing is not a second pick.
    if (CurrentShowState() == ::ShowState::HideAnimation) return;
    if (tile.Level()->Locked()) {
        // Not yet: the tile shakes and knocks, and the panel stays.
        tile.Shake();
        if (_lockedClip && AudioManager::IsSoundEnable()) {
            engine::Camera* camera = engine::Camera::main();
            engine::Audio::PlayClipAtPoint(
                _lockedClip, camera ? camera->transform().position() : engine::Vector3{}, 0.35f);
        }
        return;
    }
    if (Game::LevelManager* manager = Game::LevelManager::Instance())
        manager->LoadLevel(tile.Level()->LevelNo());
    Hide(true, {});
}

void LevelsPanel::Dump(nlohmann::json& entry) const {
    ShowHidable::Dump(entry);
    // Pages count from 0 inside and from 1 here, as in the page text.
    entry["page"] = {{"page", _page + 1}, {"pages", PageCount()}};
}
