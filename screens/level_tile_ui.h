// screens/level_tile_ui.h: LevelTileUI, one button of the level select grid:
// the level number, a lock overlay while the level is locked, and three star
// images, filled up to the stars earned so far.
#pragma once

#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "levels/i_level.h"

class LevelTileUI : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<LevelTileUI&> Clicked;

    const std::shared_ptr<ILevel>& Level() const { return _level; }
    // Shows the level's number, lock and stars, and keeps the level.
    void SetLevel(std::shared_ptr<ILevel> level);

    void OnPointerClick() override;
    void Dump(nlohmann::json& entry) const override;

private:
    engine::Ref<engine::Text> _lvlTxt;
    engine::Ref<engine::SceneObject> _lockEffect;
    std::array<engine::Ref<engine::Image>, 3> _stars{};
    // 0: the earned (filled) star, 1: the unearned (empty) one.
    std::array<std::shared_ptr<engine::Sprite>, 2> _fillAndUnFillSprites{};
    std::shared_ptr<ILevel> _level;

    template <class>
    friend struct engine::SceneFields;
};
