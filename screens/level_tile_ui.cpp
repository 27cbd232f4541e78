#include "screens/level_tile_ui.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

void LevelTileUI::SetLevel(std::shared_ptr<ILevel> level) {
    if (!level) return;
    if (_lvlTxt) _lvlTxt->SetText(std::to_string(level->LevelNo()));
    if (_lockEffect) _lockEffect->SetActive(level->Locked());
    const int star = level->Star();
    engine::Log::Debug(fmt::format("Level:{} Star:{}", level->LevelNo(), star));
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i])
            _stars[i]->SetSprite(static_cast<int>(i) < star ? _fillAndUnFillSprites[0]
                                                            : _fillAndUnFillSprites[1]);
    _level = std::move(level);
}

void LevelTileUI::OnPointerClick() {
    if (Clicked.HasSubscribers()) Clicked.Raise(*this);
}

void LevelTileUI::Dump(nlohmann::json& entry) const {
    if (!_level) return;
    entry["levelTile"] = {
        {"no", _level->LevelNo()}, {"locked", _level->Locked()}, {"star", _level->Star()}};
}
